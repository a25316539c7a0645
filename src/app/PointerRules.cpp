/*
 * Turns mouse moves over watched widgets into pointer modes through an event filter. watch() tags
 * each widget with its hover target in a dynamic property, and the filter reads that property
 * back. The filter reads the current mode and sets the next one only through the two callbacks its
 * owner gives. A move over a nested watched child is left to that child.
 */
#include "app/PointerRules.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char hoverTargetProperty[] = "quilleryHoverTarget";
}

int PointerAfterHover(int mode, HoverTarget target)
{
    if (mode == PointerBusy)
        return mode;
    return target == HoverTarget::PushButton ? PointerHand : PointerArrow;
}

PointerRules::PointerRules(std::function<int()> mode, std::function<void(int)> setMode, QObject *parent)
    : QObject(parent), m_mode(std::move(mode)), m_setMode(std::move(setMode))
{
}

void PointerRules::watch(QWidget *widget, HoverTarget target)
{
    // Mouse tracking is needed so that moves arrive with no button held; without it the hand would
    // only appear while dragging.
    widget->setMouseTracking(true);
    widget->setProperty(hoverTargetProperty, int(target));
    widget->installEventFilter(this);
}

bool PointerRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto target = HoverTarget(watched->property(hoverTargetProperty).toInt());
        // A move that a watched child did not take reaches its parent too; the child decides.
        const QWidget *child =
            static_cast<QWidget *>(watched)->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // The walk goes from the deepest widget under the pointer up to the watched one. Any
        // tagged widget on the way gets the move itself and decides.
        for (; child && child != watched; child = child->parentWidget()) {
            if (child->property(hoverTargetProperty).isValid())
                return false;
        }
        const int mode = m_mode();
        const int next = PointerAfterHover(mode, target);
        // The mode is only set when it changes, so repeated moves over one button do not reset the
        // cursor each time.
        if (next != mode)
            m_setMode(next);
    }
    // The filter always returns false, so the widget still receives every event.
    return false;
}
