#include "app/Form1.h"

#include "app/AppTitle.h"
#include "app/ErrorBox.h"
#include "app/Globals.h"
#include "app/SampleFiles.h"
#include "app/Settings.h"
#include "office/IsInstalled.h"
#include "platform/Cursors.h"
#include "platform/Failure.h"
#include "platform/Prompts.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "platform/Yield.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace {

constexpr int clientWidthTwips = 15960;
constexpr int clientHeightTwips = 6390;
constexpr int listColumnWidthTwips = 7000;

QFont windowFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    font.setWeight(QFont::Bold);
    return font;
}

QFont buttonFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setWeight(QFont::Bold);
    return font;
}

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width),
                        Twips::toPixels(height));
}

} // namespace

Form1::Form1(Services services, QWidget *parent) : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    buildControls();
}

Form1::~Form1() = default;

QString Form1::tag(const char *procedure)
{
    return u"Fernwick2021/08/31.Form1." + QString::fromLatin1(procedure);
}

Steps Form1::steps(const char *procedure)
{
    return Steps(tag(procedure), errorReporter());
}

Steps::Reporter Form1::errorReporter()
{
    return [this](const QString &description, const QString &tag, int step) {
        ErrorBox(*m_services.prompts, description, tag, step);
    };
}

void Form1::buildControls()
{
    setFont(windowFont());
    setFixedSize(Twips::toPixels(clientWidthTwips), Twips::toPixels(clientHeightTwips));

    struct Placed
    {
        QWidget *widget;
        int tabIndex;
    };
    std::vector<Placed> tabOrder;

    const auto button = [&](QPushButton *&field, const char *name, const QString &caption, int left, int top,
                            int width, int height, int tabIndex) {
        field = new QPushButton(caption, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setFont(buttonFont());
        place(field, left, top, width, height);
        tabOrder.push_back({field, tabIndex});
    };
    const auto textBox = [&](QLineEdit *&field, const char *name, int left, int top, int width, int height,
                             int tabIndex) {
        field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        place(field, left, top, width, height);
        tabOrder.push_back({field, tabIndex});
    };
    const auto list = [&](ReportList *&field, const char *name, int left, int top, int width, int height,
                          int tabIndex) {
        field = new ReportList(this);
        field->setObjectName(QString::fromLatin1(name));
        place(field, left, top, width, height);
        tabOrder.push_back({field, tabIndex});
    };

    list(ListView1, "ListView1", 120, 120, 7800, 1575, 26);
    ListView1->setToolTip(QStringLiteral("Drag and drop files here. Double-click item to remove it. "
                                         "Move | line to right and out of window to reveal full names."));
    button(PushButton1, "PushButton1", QStringLiteral("Add Writer File(s)"), 120, 1790, 3840, 405, 20);
    button(PushButton4, "PushButton4", QStringLiteral("Add All Writer File(s) In Folder"), 4080, 1790, 3840, 405, 21);
    button(PushButton16, "PushButton16", QStringLiteral("Clear List"), 120, 2300, 3840, 405, 22);
    button(PushButton19, "PushButton19", QStringLiteral("Load Sample/Example Files"), 4080, 2300, 3840, 405, 25);
    button(PushButton14, "PushButton14", QStringLiteral("Remove Filenames Containing X"), 120, 2810, 3840, 405, 23);
    button(PushButton15, "PushButton15", QStringLiteral("Remove Filenames Not Cont. X"), 4080, 2810, 3840, 405, 24);
    button(PushButton7, "PushButton7", QStringLiteral("Extract All Lines"), 120, 3320, 7800, 405, 5);
    button(PushButton5, "PushButton5", QStringLiteral("Extract All Lines Containing This Text:"), 120, 3830, 4575, 405, 6);
    textBox(Text1, "Text1", 4800, 3830, 3120, 400, 8);
    button(PushButton8, "PushButton8", QStringLiteral("Extract All Lines Not Contain. This Text:"), 120, 4340, 4575, 405, 7);
    textBox(Text2, "Text2", 4800, 4340, 3120, 400, 9);
    button(PushButton11, "PushButton11", QStringLiteral("Help >"), 120, 4850, 975, 405, 11);
    button(PushButton12, "PushButton12", QStringLiteral("Extract Lines By Number:"), 1200, 4850, 3495, 405, 12);
    textBox(Text5, "Text5", 4800, 4850, 3120, 400, 13);
    button(PushButton2, "PushButton2", QStringLiteral("Help >"), 120, 5360, 975, 405, 10);
    button(PushButton3, "PushButton3", QStringLiteral("Extract Between X and Y (Repeatedly)"), 1200, 5360, 6720, 405, 14);
    button(PushButton18, "PushButton18", QStringLiteral("Help >"), 120, 5870, 975, 405, 19);
    button(PushButton17, "PushButton17", QStringLiteral("Extract Lines Containing These Text Sets"), 1200, 5870, 6720, 405, 18);

    Frame2 = new QGroupBox(QStringLiteral("Results Option"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    place(Frame2, 8040, 30, 7800, 700);
    Check14 = new QCheckBox(QStringLiteral("Show source filename next to extracted text"), Frame2);
    Check14->setObjectName(QStringLiteral("Check14"));
    place(Check14, 240, 315, 4335, 255);
    tabOrder.push_back({Check14, 17});
    Check1 = new QCheckBox(QStringLiteral("Keep duplicate results"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    place(Check1, 5160, 300, 2415, 255);
    tabOrder.push_back({Check1, 16});

    list(ListView2, "ListView2", 8040, 840, 7800, 4425, 0);
    ListView2->setToolTip(QStringLiteral(
        "Double-click item to remove it. Move | line to right and out of window to reveal full names."));
    ListView2->rows().setCheckable(true);
    button(PushButton6, "PushButton6", QStringLiteral("Save Results As Text File"), 8040, 5360, 3840, 405, 1);
    button(PushButton10, "PushButton10", QStringLiteral("Save As Comma Delimited"), 12000, 5360, 3840, 405, 2);
    button(PushButton13, "PushButton13", QStringLiteral("Copy Results To Clipboard"), 8040, 5870, 3840, 405, 4);
    button(PushButton9, "PushButton9", QStringLiteral("Clear Results"), 12000, 5870, 3840, 405, 3);

    std::sort(tabOrder.begin(), tabOrder.end(), [](const Placed &a, const Placed &b) { return a.tabIndex < b.tabIndex; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].widget, tabOrder[i].widget);

    connectFileList();
    connectExtraction();

    m_pointerRules = new PointerRules([this] { return m_pointerMode; }, [this](int mode) { setPointerMode(mode); }, this);
    for (QPushButton *pushButton : findChildren<QPushButton *>())
        m_pointerRules->watch(pushButton, HoverTarget::PushButton);
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(ListView2),
                            ListView2->viewport(), static_cast<QWidget *>(Text1),
                            static_cast<QWidget *>(Text2), static_cast<QWidget *>(Frame2)})
        m_pointerRules->watch(widget, HoverTarget::Background);
}

void Form1::setPointerMode(int mode)
{
    m_pointerMode = mode;
    switch (mode) {
    case PointerBusy:
        setCursor(Qt::WaitCursor);
        break;
    case PointerHand:
        setCursor(m_handCursor.value_or(QCursor(Qt::ArrowCursor)));
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

QString Form1::programFile(const QString &relativePath) const
{
    return QDir(m_services.programFolder).filePath(relativePath);
}

void Form1::Form_Load()
{
    Steps step = steps("Form_Load");
    step(100, [&] { Globals::AppClosing = false; });
    step(102, [&] { ApplySkin(); });
    step.when(104, [&] { return Globals::FileExists(programFile(QStringLiteral("HAND-M.CUR"))); },
              [&] { loadHandCursor(); });
    step(106, [&] { visitHomePageNowAndThen(); });
    step.when(108,
              [&] { return Settings::Read(*m_services.settings, Settings::Snapshot).isEmpty(); },
              [&] { RecordSampleFiles(); });
    step(110, [&] {
        setWindowTitle(QString::fromUtf16(ProductName));
        setWindowIcon(QIcon(QStringLiteral(":/quillery/quillery.png")));
    });
    step(112, [&] { SetAppTitle(); });
    step(114, [&] { ListView1->addColumn(QStringLiteral(" Writer File(s)"), listColumnWidthTwips); });
    step(116, [&] { ListView2->addColumn(QStringLiteral("Results"), listColumnWidthTwips); });
    step(118, [&] {
        IsInstalled::CheckOpenOfficeInstalled(*m_services.textSource, *m_services.prompts, *m_services.shell,
                                              m_services.endProgram);
    });
}

void Form1::ApplySkin()
{
    const QString skinFile = programFile(QStringLiteral("x/o.cjs"));
    if (!QFileInfo(skinFile).isFile())
        return;
    PaintButtonFace(this);
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure(u"The skin file \"" + QDir::toNativeSeparators(skinFile) + u"\" cannot be read: "
                      + file.errorString());
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

void Form1::loadHandCursor()
{
    const QString cursorFile = programFile(QStringLiteral("HAND-M.CUR"));
    m_handCursor = LoadCursorFile(cursorFile);
    if (!m_handCursor)
        throw Failure(u"The pointer file \"" + QDir::toNativeSeparators(cursorFile) + u"\" cannot be loaded.");
}

void Form1::visitHomePageNowAndThen()
{
    if (m_services.drawNumber() != 7)
        return;
    if (!m_services.homePage.isEmpty())
        m_services.shell->open(m_services.homePage);
}

void Form1::RecordSampleFiles()
{
    Main::RecordSampleFiles(*m_services.settings, m_services.programFolder);
}

void Form1::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void Form1::Form_QueryUnload()
{
    Steps step = steps("Form_QueryUnload");
    step(100, [&] { Globals::AppClosing = true; });
    step(102, [&] {
        setYieldAlwaysProcesses(true);
        YieldToWindowSystem();
        YieldToWindowSystem();
    });
}

void Form1::Form_Unload()
{
    m_services.endProgram();
}

void PaintButtonFace(QWidget *window)
{
    const QColor face = window->palette().color(QPalette::Button);
    const auto paint = [&face](QWidget *widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, face);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    paint(window);
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (qobject_cast<QRadioButton *>(child) || qobject_cast<QCheckBox *>(child)
            || qobject_cast<QGroupBox *>(child) || qobject_cast<QLabel *>(child))
            paint(child);
    }
}
