#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a report list. The cells of a path column lose the middle of a text that
// does not fit, so that the file name at its end stays in view; the others lose the end.
class ReportItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The caption of the columns that hold paths (empty: none).
    void setPathColumnCaption(const QString &caption) { m_pathCaption = caption; }

    // How a text too long for the cell is cut: in the middle for a path, else at the end.
    Qt::TextElideMode elideMode(const QModelIndex &index) const;

    // Whether the cell's text is cut in a cell of this place and look.
    bool isTextCut(const QStyleOptionViewItem &option, const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QString m_pathCaption;
};
