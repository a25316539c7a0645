/*
 * Supplies the fonts, twip-based placing and tab chaining that windows share, and WindowPointer,
 * which keeps a window's pointer mode and cursor. WindowPointer hands its mode getter and setMode
 * to a PointerRules, so hover changes go through the same setMode as any other change.
 */
#include "app/WindowLook.h"

#include "platform/Cursors.h"
#include "platform/Failure.h"
#include "platform/Twips.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

QFont WindowFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    font.setWeight(QFont::Bold);
    return font;
}

QFont ButtonFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setWeight(QFont::Bold);
    return font;
}

void Place(QWidget *widget, int left, int top, int width, int height)
{
    // Each of the four values is converted to pixels separately.
    widget->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
}

QPushButton *MakePushButton(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                            int height)
{
    auto *button = MakeControl<QPushButton>(parent, name, left, top, width, height, caption);
    button->setFont(ButtonFont());
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press it.
    button->setAutoDefault(false);
    return button;
}

void SetTabOrder(std::vector<std::pair<QWidget *, int>> controls)
{
    // Sorts by tab index: indexes 3, 1, 2 on a, b, c chain b to c to a. std::sort is not stable,
    // so equal indexes get no fixed order. A list of fewer than two controls sets nothing.
    std::sort(controls.begin(), controls.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].first, controls[i].first);
}

QString HandCursorFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("HAND-M.CUR"));
}

// The rules object is parented to the window, so the window deletes it. Its callbacks capture
// this, so the WindowPointer must stay alive while the window gets mouse moves.
WindowPointer::WindowPointer(QWidget &window)
    : m_window(window),
      m_rules(new PointerRules([this] { return m_mode; }, [this](int mode) { setMode(mode); }, &window))
{
}

void WindowPointer::setMode(int mode)
{
    m_mode = mode;
    switch (mode) {
    case PointerBusy:
        m_window.setCursor(Qt::WaitCursor);
        break;
    case PointerHand:
        // Without a loaded hand cursor, hand mode shows the arrow.
        m_window.setCursor(m_hand.value_or(QCursor(Qt::ArrowCursor)));
        break;
    // Any mode other than busy or hand shows the arrow.
    default:
        m_window.setCursor(Qt::ArrowCursor);
        break;
    }
}

void WindowPointer::loadHandCursor(const QString &programFolder)
{
    const QString file = HandCursorFile(programFolder);
    // A failed load leaves the hand empty, so hand mode keeps showing the arrow after the throw.
    m_hand = LoadCursorFile(file);
    if (!m_hand)
        throw Failure(u"The pointer file \"" + QDir::toNativeSeparators(file) + u"\" cannot be loaded.");
}

void WindowPointer::watch(QWidget *widget, HoverTarget target)
{
    m_rules->watch(widget, target);
}
