#include "platform/ReportList.h"

#include "platform/Twips.h"

#include <QHeaderView>

ReportList::ReportList(QWidget *parent) : QTreeView(parent), m_model(new ReportListModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(m_model, &ReportListModel::columnWidthChanged, this,
            [this](int column, int widthTwips) { setColumnWidth(column - 1, Twips::toPixels(widthTwips)); });
}

void ReportList::addColumn(const QString &caption, int widthTwips)
{
    m_model->addColumn(caption, widthTwips);
}

int ReportList::columnWidthTwips(int column) const
{
    return Twips::fromPixels(columnWidth(column - 1));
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
