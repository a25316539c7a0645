/*
 * Holds the rows of a report list and presents them to Qt views as a flat table. Rows are stored
 * at once but shown to views only up to m_announced. append queues a timed announcement, so views
 * hear of many new rows in a single insertion. setText, removeAt and removePositions announce
 * pending rows before they act, so the row counts the views hold stay right. An optional index
 * counts first texts and first-two-value pairs; it is built on the first query and then kept
 * current by indexRow around every change. Positions and columns count from 1 in the public calls
 * and from 0 in the Qt overrides.
 */
#include "platform/ReportListModel.h"

#include "platform/Failure.h"

#include <QTimer>

#include <algorithm>

ReportListModel::ReportListModel(QObject *parent) : QAbstractItemModel(parent) {}

const ReportListModel::Row &ReportListModel::row(int position) const
{
    // Zero, negative numbers and positions past the last stored row all throw a Failure, whether
    // or not that row has been announced.
    if (position < 1 || position > count())
        throw Failure(u"The list has no item at position " + QString::number(position) + u'.');
    return m_rows[std::size_t(position - 1)];
}

ReportListModel::Row &ReportListModel::row(int position)
{
    // The non-const overload reuses the const check; the cast is sound because *this is non-const
    // here.
    return const_cast<Row &>(std::as_const(*this).row(position));
}

QString ReportListModel::value(int position, int column) const
{
    // A column the row has no value for gives an empty string.
    return row(position).values.value(column - 1);
}

void ReportListModel::setValue(int position, int column, const QString &value)
{
    // Column 1 is the row's text, which setText handles, announcing pending rows first.
    if (column == 1) {
        setText(position, value);
        return;
    }
    Row &changing = row(position);
    // The row leaves the index before the change and rejoins it afterwards, so the counts match
    // the stored values.
    indexRow(changing, -1);
    QStringList &values = changing.values;
    // Short rows are padded with empty values: a row of 2 values set at column 4 grows to 4.
    while (values.size() < column)
        values.append(QString());
    values[column - 1] = value;
    indexRow(changing, +1);
    // Unannounced rows get no signal, since views read them when they are announced; a column past
    // the captions gives an invalid index, which is skipped.
    if (position <= m_announced) {
        const QModelIndex changed = index(position - 1, column - 1);
        if (changed.isValid())
            emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

void ReportListModel::append(const QString &text, const QStringList &subItems)
{
    Row row;
    row.values.reserve(1 + subItems.size());
    row.values.append(text);
    row.values.append(subItems);
    indexRow(row, +1);
    m_rows.push_back(std::move(row));
    // Only one announcement is queued at a time, and rows appended before it fires join the same
    // batch.
    if (!m_announcementQueued) {
        m_announcementQueued = true;
        // Views lay out and repaint after each announcement, which costs more the longer the
        // list is: during a long run they hear of new rows a few times a second.
        const qint64 sinceLast = m_sinceAnnouncement.isValid() ? m_sinceAnnouncement.elapsed() : announcementInterval;
        QTimer::singleShot(int(std::max<qint64>(0, announcementInterval - sinceLast)), this,
                           &ReportListModel::announcePendingRows);
    }
}

void ReportListModel::announcePendingRows()
{
    // Clearing the flag first means a direct call and a later timer can both run; the later one
    // finds nothing pending and returns.
    m_announcementQueued = false;
    const int total = count();
    if (total <= m_announced)
        return;
    m_sinceAnnouncement.start();
    // A single insertion covers every pending row, from the first unannounced one to the last
    // stored one.
    beginInsertRows({}, m_announced, total - 1);
    m_announced = total;
    endInsertRows();
}

void ReportListModel::setText(int position, const QString &text)
{
    // Announcing first makes index(position - 1, 0) valid for the signal.
    announcePendingRows();
    Row &changing = row(position);
    indexRow(changing, -1);
    changing.values.front() = text;
    indexRow(changing, +1);
    const QModelIndex changed = index(position - 1, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void ReportListModel::removeAt(int position)
{
    announcePendingRows();
    // Unindexing comes before beginRemoveRows, so an invalid position throws before views are told
    // of any removal.
    indexRow(this->row(position), -1); // fails for a position the list does not have
    const int row = position - 1;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    m_announced = count();
    endRemoveRows();
}

void ReportListModel::removePositions(const std::vector<int> &positions)
{
    if (positions.empty())
        return;
    // A single position takes the row-removal path, while several use one model reset instead of
    // many removals.
    if (positions.size() == 1) {
        removeAt(positions.front());
        return;
    }
    announcePendingRows();
    beginResetModel();
    std::size_t next = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Positions are matched in step with the rows, so they must be ascending and 1-based. For
        // example, rows 1 to 5 with positions {2, 4} keep rows 1, 3 and 5.
        if (next < positions.size() && std::size_t(positions[next] - 1) == i) {
            indexRow(m_rows[i], -1);
            ++next;
            continue;
        }
        // Survivors move forward in place, and the tail is cut off afterwards.
        if (kept != i)
            m_rows[kept] = std::move(m_rows[i]);
        ++kept;
    }
    m_rows.resize(kept);
    m_announced = count();
    endResetModel();
}

void ReportListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    // Releases the storage of a long list.
    m_rows.shrink_to_fit();
    // The counts are dropped rather than zeroed, and they are rebuilt on the next query.
    dropIndex();
    m_announced = 0;
    endResetModel();
}

bool ReportListModel::holdsText(const QString &text) const
{
    // With indexing on, a query costs a hash lookup after a one-time build; with it off, every
    // query scans all rows.
    if (m_indexed) {
        buildIndex();
        return m_textCounts.contains(text);
    }
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const Row &row) { return row.values.front() == text; });
}

bool ReportListModel::holdsRow(const QString &text, const QString &second) const
{
    if (m_indexed) {
        buildIndex();
        return m_pairCounts.contains(pairKey(text, second));
    }
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const Row &row) { return row.values.front() == text && row.values.value(1) == second; });
}

QString ReportListModel::pairKey(const QString &text, const QString &second)
{
    // The length prefix keeps the key unambiguous whatever the texts hold.
    return QString::number(text.size()) + u':' + text + second;
}

void ReportListModel::buildIndex() const
{
    // The index is built only once; later changes reach it through indexRow.
    if (m_indexBuilt)
        return;
    m_indexBuilt = true;
    for (const Row &row : m_rows)
        const_cast<ReportListModel *>(this)->indexRow(row, +1);
}

void ReportListModel::indexRow(const Row &row, int change)
{
    // Before the first query nothing is counted, since buildIndex counts every row when it runs.
    if (!m_indexBuilt)
        return;
    const auto count = [change](QHash<QString, int> &counts, const QString &key) {
        int &value = counts[key];
        value += change;
        // A key whose count falls to zero is removed, so contains() means at least one row holds
        // it.
        if (value <= 0)
            counts.remove(key);
    };
    count(m_textCounts, row.values.front());
    if (row.values.size() >= 2)
        count(m_pairCounts, pairKey(row.values.front(), row.values[1]));
}

void ReportListModel::setTextIndexed(bool indexed)
{
    m_indexed = indexed;
    // Switching indexing either way discards the counts.
    dropIndex();
}

void ReportListModel::dropIndex()
{
    m_indexBuilt = false;
    m_textCounts.clear();
    m_pairCounts.clear();
}

void ReportListModel::setCheckable(bool checkable)
{
    // A reset is used because the check state and flags of column 0 change for every row.
    beginResetModel();
    m_checkable = checkable;
    endResetModel();
}

void ReportListModel::setChecked(int position, bool checked)
{
    row(position).checked = checked;
    // Rows not yet announced get no signal.
    if (position <= m_announced) {
        const QModelIndex changed = index(position - 1, 0);
        emit dataChanged(changed, changed, {Qt::CheckStateRole});
    }
}

void ReportListModel::addColumn(const QString &caption, int widthTwips)
{
    const int column = columns();
    beginInsertColumns({}, column, column);
    m_captions.append(caption);
    m_widths.append(widthTwips);
    endInsertColumns();
    // A width of 0 or less emits nothing, leaving the view's default width.
    if (widthTwips > 0)
        emit columnWidthChanged(column + 1, widthTwips);
}

void ReportListModel::setColumnWidthTwips(int column, int widthTwips)
{
    m_widths[column - 1] = widthTwips;
    emit columnWidthChanged(column, widthTwips);
}

void ReportListModel::clearColumns()
{
    if (m_captions.isEmpty())
        return;
    beginRemoveColumns({}, 0, columns() - 1);
    m_captions.clear();
    m_widths.clear();
    endRemoveColumns();
}

void ReportListModel::setColumnCaption(int column, const QString &caption)
{
    m_captions[column - 1] = caption;
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QModelIndex ReportListModel::index(int row, int column, const QModelIndex &parent) const
{
    // Rows past m_announced give an invalid index, so views never address pending rows.
    if (parent.isValid() || row < 0 || row >= m_announced || column < 0 || column >= columns())
        return {};
    return createIndex(row, column);
}

QModelIndex ReportListModel::parent(const QModelIndex &) const
{
    return {};
}

int ReportListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_announced;
}

int ReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_announced)
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // A column beyond the row's values gives an empty value.
        return row.values.value(index.column());
    case Qt::CheckStateRole:
        if (m_checkable && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool ReportListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_checkable || index.column() != 0)
        return false;
    // The Qt row is 0-based, so 1 is added to make a position.
    setChecked(index.row() + 1, value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // A section with no caption gives an empty value.
    return m_captions.value(section);
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (m_checkable && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
