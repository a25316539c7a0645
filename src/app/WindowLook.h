#pragma once

#include "app/PointerRules.h"

#include <QCursor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The look the program's windows share: fonts, places given in twips, tab order, pointers.

// Arial 9 pt bold for a window and its lists, boxes and labels.
QFont WindowFont();
// Arial 11.25 pt bold for push-button captions.
QFont ButtonFont();
// Places a control at a position and size given in twips.
void Place(QWidget *widget, int left, int top, int width, int height);
// Creates a control of the given kind, named (its object name) and placed in twips; any further
// arguments go to its constructor before the parent (a caption, say).
template<class Control, class... Arguments>
Control *MakeControl(QWidget *parent, const char *name, int left, int top, int width, int height,
                     Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    Place(control, left, top, width, height);
    return control;
}
// A push button in the button font.
QPushButton *MakePushButton(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                            int height);
// Chains the focus order of controls by their tab indexes.
void SetTabOrder(std::vector<std::pair<QWidget *, int>> controls);

// A window's pointer: the arrow, the busy hourglass, or the hand loaded from the program's
// pointer file (the arrow when there is none); with the hover rules over watched controls.
class WindowPointer
{
public:
    explicit WindowPointer(QWidget &window);

    int mode() const { return m_mode; }
    void setMode(int mode);
    bool isBusy() const { return m_mode == PointerBusy; }
    bool hasHandCursor() const { return m_hand.has_value(); }
    // Loads the hand from "HAND-M.CUR" in the folder; throws Failure when the file is no pointer.
    void loadHandCursor(const QString &programFolder);
    // The hand over push buttons, the arrow over the other watched controls.
    void watch(QWidget *widget, HoverTarget target);

private:
    QWidget &m_window;
    int m_mode = PointerArrow;
    std::optional<QCursor> m_hand;
    PointerRules *m_rules;
};

// The pointer file beside the program.
QString HandCursorFile(const QString &programFolder);
