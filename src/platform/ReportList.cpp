#include "platform/ReportList.h"

#include "platform/Twips.h"

#include <QHeaderView>

ReportList::ReportList(QWidget *parent) : QTableView(parent), m_model(new ReportListModel(this))
{
    setModel(m_model);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    connect(m_model, &ReportListModel::columnWidthChanged, this,
            [this](int column, int widthTwips) { setColumnWidth(column - 1, Twips::toPixels(widthTwips)); });
    // Rows come in batches: the first new row cannot reach the top while too few rows follow
    // it, so each batch scrolls again until it does.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) {
        if (!m_revealing)
            return;
        if (m_revealFrom < 0)
            m_revealFrom = first;
        // The scroll range follows the new rows only at the next layout: bring it up to date.
        updateGeometries();
        scrollTo(m_model->index(m_revealFrom, 0), QAbstractItemView::PositionAtTop);
        if (rowAt(0) == m_revealFrom)
            m_revealing = false;
    });
}

void ReportList::setRevealNextRows(bool reveal)
{
    if (!reveal)
        m_model->announcePendingRows();
    m_revealing = reveal;
    m_revealFrom = -1;
}

void ReportList::addColumn(const QString &caption, int widthTwips)
{
    m_model->addColumn(caption, widthTwips);
}

int ReportList::selectedPosition() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : selected.front().row() + 1;
}

void ReportList::selectPosition(int position)
{
    m_model->announcePendingRows();
    const QModelIndex row = m_model->index(position - 1, 0);
    setCurrentIndex(row);
    selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ReportList::positionAt(const QPoint &viewportPoint) const
{
    const QModelIndex row = indexAt(viewportPoint);
    return row.isValid() ? row.row() + 1 : 0;
}
