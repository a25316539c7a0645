/*
 * Decides, cell by cell, how text too long for its cell is elided, and tells whether a cell's text
 * would be cut. initStyleOption applies the elide mode after the base class has filled in the
 * option, so painting and isTextCut use the same mode.
 */
#include "platform/ReportItemDelegate.h"

#include <QApplication>
#include <QStyle>

void ReportItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = elideMode(index);
}

Qt::TextElideMode ReportItemDelegate::elideMode(const QModelIndex &index) const
{
    // Columns are matched by header caption, not by index, so every column carrying that caption
    // counts as a path column.
    const QString caption = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    return !m_pathCaption.isEmpty() && caption == m_pathCaption ? Qt::ElideMiddle : Qt::ElideRight;
}

bool ReportItemDelegate::isTextCut(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    // The style draws the text inside a margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The full text's width is compared with the text rectangle less one margin on each side.
    return cell.fontMetrics.horizontalAdvance(cell.text) > textRect.width() - 2 * margin;
}
