#pragma once

#include "platform/PointerMode.h"

#include <QObject>

#include <functional>

// What hovering does to a window's pointer mode: the hand over push buttons, the arrow over
// the background and the other watched controls, and never a change while busy.
enum class HoverTarget { PushButton, Background };
int PointerAfterHover(int mode, HoverTarget target);

// Applies the hover rules to the widgets it watches: every mouse move over one of them sets
// the window's mode through the given accessors.
class PointerRules : public QObject
{
public:
    PointerRules(std::function<int()> mode, std::function<void(int)> setMode, QObject *parent);

    void watch(QWidget *widget, HoverTarget target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<int()> m_mode;
    std::function<void(int)> m_setMode;
};
