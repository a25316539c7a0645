// Progress and stop for the main window's long work: extraction runs and folder scans.
#include "app/Form1.h"
#include "platform/ProgressStrip.h"
#include "platform/ReportList.h"

#include <QShortcut>

void Form1::buildProgress()
{
    m_resultsStrip = new ProgressStrip(ListView2);
    m_filesStrip = new ProgressStrip(ListView1);
    connect(m_resultsStrip, &ProgressStrip::stopClicked, this, &Form1::requestStop);
    connect(m_filesStrip, &ProgressStrip::stopClicked, this, &Form1::requestStop);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &Form1::requestStop);
}

void Form1::requestStop()
{
    m_runProgress.requestStop();
    m_scanProgress.requestStop();
}
