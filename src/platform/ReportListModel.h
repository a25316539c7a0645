#pragma once

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include <vector>

// The rows of a report-style list: a text per row, further column values beside it, and a
// check state. Positions and columns are counted from 1, as the commands count them.
//
// Appending is cheap even for a million rows: new rows are stored at once (count() and the
// values see them) but announced to views in batches, at most ten times a second.
class ReportListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ReportListModel(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    // The text of the row at a position; throws Failure for a position the list does not have.
    const QString &text(int position) const { return row(position).values.front(); }
    // Column 1 is the text; an absent value is empty.
    QString value(int position, int column) const;
    void append(const QString &text, const QStringList &subItems = {});
    void setText(int position, const QString &text);
    void setValue(int position, int column, const QString &value);
    void removeAt(int position);
    // Removes the rows at the given positions (ascending), all in one pass.
    void removePositions(const std::vector<int> &positions);
    void clear();
    // Whether the first column of some row equals the text exactly.
    bool holdsText(const QString &text) const;
    // Whether some row has exactly this text and this second-column value.
    bool holdsRow(const QString &text, const QString &second) const;
    // Keeps an index of the rows' texts, so the two questions above take constant time
    // however long the list grows. The index is built at the first question and kept up to
    // date from then on, so a list that is never asked pays nothing for it.
    void setTextIndexed(bool indexed);

    void setCheckable(bool checkable);
    bool isChecked(int position) const { return row(position).checked; }
    void setChecked(int position, bool checked);

    void addColumn(const QString &caption, int widthTwips = 0);
    void clearColumns();
    int columns() const { return int(m_captions.size()); }
    QString columnCaption(int column) const { return m_captions.value(column - 1); }
    void setColumnCaption(int column, const QString &caption);
    // The width a view gives the column, in twips (0: the view's own choice).
    int columnWidthTwips(int column) const { return m_widths.value(column - 1); }
    void setColumnWidthTwips(int column, int widthTwips);

signals:
    void columnWidthChanged(int column, int widthTwips);

public:
    // Announces rows appended since the last announcement.
    void announcePendingRows();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        QStringList values;
        bool checked = true;
    };
    const Row &row(int position) const;
    Row &row(int position);

    void indexRow(const Row &row, int change);
    void buildIndex() const;
    void dropIndex();
    static QString pairKey(const QString &text, const QString &second);

    std::vector<Row> m_rows;
    bool m_indexed = false;
    mutable bool m_indexBuilt = false;
    mutable QHash<QString, int> m_textCounts;
    mutable QHash<QString, int> m_pairCounts;
    QStringList m_captions;
    QList<int> m_widths;
    static constexpr qint64 announcementInterval = 100; // milliseconds
    int m_announced = 0;
    bool m_announcementQueued = false;
    QElapsedTimer m_sinceAnnouncement;
    bool m_checkable = false;
};
