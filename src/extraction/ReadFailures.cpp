#include "extraction/ReadFailures.h"

#include "app/AppTitle.h"
#include "app/ErrorBox.h"
#include "platform/Prompts.h"

#include <QLocale>

void ReadFailures::beginRun()
{
    m_silenced = false;
    m_failures.clear();
}

void ReadFailures::report(const QString &path, const QString &description, const QString &tag, int step)
{
    m_failures.append({path, description});
    if (m_silenced)
        return;
    Prompts::Message box = ErrorBoxMessage(description, tag, step);
    box.checkBox = checkBoxCaption();
    m_silenced = m_prompts.messageWithCheckBox(box);
}

void ReadFailures::endRun()
{
    if (m_silenced && !m_failures.isEmpty()) {
        Prompts::Message summary(summaryText(m_failures.size()), ApplicationTitle(), Prompts::Buttons::Ok,
                                 Prompts::Icon::Warning);
        summary.details = summaryDetails(m_failures);
        m_prompts.message(summary);
    }
    beginRun();
}

QString ReadFailures::checkBoxCaption()
{
    return QStringLiteral("Don't show this again during this run");
}

QString ReadFailures::summaryText(qsizetype count)
{
    const QString number = QLocale(QLocale::English).toString(count);
    return count == 1 ? QStringLiteral("1 document could not be read.")
                      : number + QStringLiteral(" documents could not be read.");
}

QString ReadFailures::summaryDetails(const QList<std::pair<QString, QString>> &failures)
{
    QStringList lines;
    for (const auto &[path, reason] : failures)
        lines.append(path + u"\r\n    " + reason);
    return lines.join(QStringLiteral("\r\n"));
}
