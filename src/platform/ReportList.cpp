/*
 * Puts a ReportListModel under a QTableView set up to look and behave like a single-selection
 * list. Positions are 1-based, and column widths in twips are converted to pixels. The model holds
 * new rows back and announces them in batches. The view reacts to rowsInserted to scroll new rows
 * into view and to columnWidthChanged to apply widths again. Calls that need every row visible to
 * the view first make the model announce its pending rows.
 */
#include "platform/ReportList.h"

#include "platform/ReportItemDelegate.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

ReportList::ReportList(QWidget *parent)
    : QTableView(parent), m_delegate(new ReportItemDelegate(this)), m_model(new ReportListModel(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height, the font height plus 4 pixels, lets the table lay out rows without
    // measuring each one.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_model, &ReportListModel::columnWidthChanged, this, &ReportList::applyColumnWidths);
    // Rows come in batches: the first new row cannot reach the top while too few rows follow
    // it, so each batch scrolls again until it does.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) {
        if (!m_revealing)
            return;
        // Only the first batch sets the target row; later batches keep scrolling to that same row.
        if (m_revealFrom < 0)
            m_revealFrom = first;
        // The scroll range follows the new rows only at the next layout: bring it up to date.
        updateGeometries();
        scrollTo(m_model->index(m_revealFrom, 0), QAbstractItemView::PositionAtTop);
        // Revealing stops once the target row is the top row of the viewport; otherwise it stays
        // on for the next batch.
        if (rowAt(0) == m_revealFrom)
            m_revealing = false;
    });
}

void ReportList::setRevealNextRows(bool reveal)
{
    // The pending rows are announced while m_revealing still holds its old value, so they can
    // still be revealed.
    if (!reveal)
        m_model->announcePendingRows();
    m_revealing = reveal;
    m_revealFrom = -1;
}

void ReportList::setExtraWidth(int pixels)
{
    m_extraWidth = pixels;
    applyColumnWidths();
}

void ReportList::applyColumnWidths()
{
    const int last = m_model->columns();
    // Model columns count from 1 and view columns from 0. A width of 0 or less leaves the view's
    // width alone, and only the last column gets the extra pixels.
    for (int column = 1; column <= last; ++column) {
        const int twips = m_model->columnWidthTwips(column);
        if (twips > 0)
            setColumnWidth(column - 1, Twips::toPixels(twips) + (column == last ? m_extraWidth : 0));
    }
}

void ReportList::setPathColumnCaption(const QString &caption)
{
    m_delegate->setPathColumnCaption(caption);
}

bool ReportList::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex cell = indexAt(help->pos());
        if (cell.isValid()) {
            QStyleOptionViewItem option;
            // The option is filled from the view's own settings and then given the cell's
            // rectangle, so the delegate measures the text as painting would.
            initViewItemOption(&option);
            option.rect = visualRect(cell);
            if (m_delegate->isTextCut(option, cell)) {
                // Passing the cell's rectangle hides the tip once the pointer leaves the cell, and
                // returning true keeps the view's own tool tip from showing.
                QToolTip::showText(help->globalPos(), cell.data().toString(), viewport(), option.rect);
                return true;
            }
        }
    }
    return QTableView::viewportEvent(event);
}

void ReportList::addColumn(const QString &caption, int widthTwips)
{
    m_model->addColumn(caption, widthTwips);
}

int ReportList::selectedPosition() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    // Only the first selected row counts, since selection is single.
    return selected.isEmpty() ? 0 : selected.front().row() + 1;
}

void ReportList::selectPosition(int position)
{
    // index() is invalid for rows not yet announced, so pending rows are announced first; a
    // position of 0 or one past the end still gives an invalid index.
    m_model->announcePendingRows();
    const QModelIndex row = m_model->index(position - 1, 0);
    setCurrentIndex(row);
    selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ReportList::positionAt(const QPoint &viewportPoint) const
{
    const QModelIndex row = indexAt(viewportPoint);
    // A point below the last row gives 0.
    return row.isValid() ? row.row() + 1 : 0;
}
