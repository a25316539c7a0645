#pragma once

#include <QFrame>

class QAbstractScrollArea;
class QLabel;
class QProgressBar;
class QPushButton;

// A slim strip along the bottom edge inside a list, for work that fills that list: a bar, a
// short text and a "Stop" button. Hidden until shown, so an idle window looks as it always did.
class ProgressStrip : public QFrame
{
    Q_OBJECT

public:
    explicit ProgressStrip(QAbstractScrollArea *list);

    // A bar that fills from done to total; with no total, a bar that only shows work going on.
    void showProgress(int done, int total, const QString &text);

    QProgressBar *bar() const { return m_bar; }
    QLabel *label() const { return m_label; }
    QPushButton *stopButton() const { return m_stop; }

signals:
    void stopClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_rows; // the list's viewport
    QProgressBar *m_bar;
    QLabel *m_label;
    QPushButton *m_stop;
};
