#pragma once

#include "platform/ReportListModel.h"

#include <QTableView>

class ReportItemDelegate;

// The report-style list control that both lists of the main window use: a table view that looks
// like a list (no grid, no row header) over a ReportListModel. Positions and columns count from 1;
// widths are in twips. Columns can be widened by dragging their header's divider. A table view lays out rows of one fixed height without visiting them, so
// appending to a list of a million rows stays cheap, where a tree view lays out every row again.
class ReportList : public QTableView
{
    Q_OBJECT

public:
    explicit ReportList(QWidget *parent = nullptr);

    ReportListModel &rows() { return *m_model; }
    const ReportListModel &rows() const { return *m_model; }

    int count() const { return m_model->count(); }
    QString text(int position) const { return m_model->text(position); }
    QString value(int position, int column) const { return m_model->value(position, column); }
    void append(const QString &text, const QStringList &subItems = {}) { m_model->append(text, subItems); }
    void removeAt(int position) { m_model->removeAt(position); }
    void clear() { m_model->clear(); }

    void addColumn(const QString &caption, int widthTwips);
    void clearColumns() { m_model->clearColumns(); }

    // The selected row, or 0 when none is selected.
    int selectedPosition() const;
    void selectPosition(int position);
    // The row under a point of the viewport, or 0.
    int positionAt(const QPoint &viewportPoint) const;

    // While on, the next rows added are brought into view: the first of them at the top, or as
    // near as the list can scroll. Turning it off first shows rows still waiting to be announced.
    void setRevealNextRows(bool reveal);

    // How many pixels the list is wider than at its window's default size: its last column gets
    // them, so that a wider list shows more of each row.
    void setExtraWidth(int pixels);

    // Columns with this caption hold paths: a path too long for its cell loses its middle, so
    // that the file name stays in view.
    void setPathColumnCaption(const QString &caption);

protected:
    // A cell whose text is cut shows the whole text as its tool tip; elsewhere the list's own.
    bool viewportEvent(QEvent *event) override;

private:
    // The columns' widths as the model gives them, the last one with the extra width.
    void applyColumnWidths();

    ReportItemDelegate *m_delegate;
    int m_extraWidth = 0;
    ReportListModel *m_model;
    bool m_revealing = false;
    int m_revealFrom = -1; // the first row added since revealing began, once there is one
};
