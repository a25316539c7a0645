#pragma once

#include <QList>
#include <QString>

class Prompts;

// The documents of one extraction run that could not be read. Each is reported with the
// "Application Error" box, which offers a check box to show no more such boxes during the run;
// once it is ticked, later documents are only counted, and the end of the run names them all in
// one box. The next run starts with boxes again.
class ReadFailures
{
public:
    explicit ReadFailures(Prompts &prompts) : m_prompts(prompts) {}

    void beginRun();
    // A document that could not be read, at the handler's tag and step.
    void report(const QString &path, const QString &description, const QString &tag, int step);
    // The one box for every document that could not be read, when boxes were turned off.
    void endRun();

    // The check box's caption.
    static QString checkBoxCaption();
    // The closing box's text and its details: each path with its reason.
    static QString summaryText(qsizetype count);
    static QString summaryDetails(const QList<std::pair<QString, QString>> &failures);

private:
    Prompts &m_prompts;
    bool m_silenced = false;
    QList<std::pair<QString, QString>> m_failures; // path and reason
};
