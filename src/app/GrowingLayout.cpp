/*
 * Computes a control's place in a grown window by moving or stretching its default rectangle,
 * according to how the control follows the lists.
 */
#include "app/GrowingLayout.h"

QRect GrownPlace(const QRect &defaultPlace, Growth growth, QSize extra)
{
    // When the extra width is odd, the results list gets the spare pixel: an extra width of 101
    // makes left 50 and right 51.
    const int left = extra.width() / 2;
    const int right = extra.width() - left;
    const int down = extra.height();
    switch (growth) {
    case Growth::FileList:
        return defaultPlace.adjusted(0, 0, left, down);
    case Growth::BelowFileList:
        return defaultPlace.translated(0, down);
    case Growth::ResultsList:
        return defaultPlace.adjusted(left, 0, left + right, down);
    case Growth::AboveResultsList:
        return defaultPlace.translated(left, 0);
    case Growth::BelowResultsList:
        return defaultPlace.translated(left, down);
    }
    return defaultPlace;
}
