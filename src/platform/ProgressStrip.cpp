#include "platform/ProgressStrip.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ProgressStrip::ProgressStrip(QAbstractScrollArea *list)
    : QFrame(list), m_rows(list->viewport()), m_bar(new QProgressBar(this)), m_label(new QLabel(this)),
      m_stop(new QPushButton(QStringLiteral("Stop"), this))
{
    setObjectName(QStringLiteral("ProgressStrip"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_bar->setTextVisible(false);
    m_bar->setFixedWidth(120);
    m_bar->setMaximumHeight(12);
    m_stop->setObjectName(QStringLiteral("StopButton"));
    m_stop->setFocusPolicy(Qt::NoFocus);
    m_stop->setCursor(Qt::ArrowCursor);
    m_label->setCursor(Qt::ArrowCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_bar);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_stop);
    connect(m_stop, &QPushButton::clicked, this, &ProgressStrip::stopClicked);
    // The rows' area resizes with the list; the list itself is not asked anything later, as it
    // may be part way through its destruction when the last events come.
    m_rows->installEventFilter(this);
    hide();
}

void ProgressStrip::showProgress(int done, int total, const QString &text)
{
    m_bar->setRange(0, total);
    m_bar->setValue(total > 0 ? done : 0);
    m_label->setText(text);
    if (isHidden()) {
        place();
        show();
        raise();
    }
}

bool ProgressStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rows && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

void ProgressStrip::place()
{
    // Over the bottom of the list's rows, leaving its header and scroll bars free.
    const QRect rows = m_rows->geometry();
    const int height = sizeHint().height();
    setGeometry(rows.left(), rows.bottom() + 1 - height, rows.width(), height);
}
