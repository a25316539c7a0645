// Documents given to Quillery when it starts: named in a terminal, chosen with a file manager's
// "Open With", or handed over by a later start while this window runs.
#include "app/AppTitle.h"
#include "app/Form1.h"
#include "app/Settings.h"
#include "filelist/DocumentArguments.h"
#include "filelist/FileList.h"
#include "platform/Prompts.h"
#include "platform/ReportList.h"

void Form1::OpenDocuments(const QStringList &arguments, const QString &workingFolder)
{
    // A folder walk yields to the window, so a hand-over can arrive meanwhile: it waits its turn.
    if (m_openingDocuments) {
        m_waitingDocuments.append({arguments, workingFolder});
        return;
    }
    m_openingDocuments = true;
    Steps step = steps("OpenDocuments");
    QList<DocumentArgument> sorted;
    step(100, [&] { sorted = SortDocumentArguments(arguments, workingFolder); });
    for (const DocumentArgument &argument : std::as_const(sorted)) {
        if (argument.kind == DocumentArgument::Kind::Document)
            step(102, [&] { AppendFileEntry(ListView1->rows(), argument.path); });
        else if (argument.kind == DocumentArgument::Kind::Folder)
            appendFolderTree(step, argument.path, Settings::FolderPattern(*m_services.settings));
    }
    step(120, [&] {
        if (const QString problems = DocumentArgumentProblems(sorted); !problems.isEmpty())
            m_services.prompts->message({problems, ApplicationTitle(), Prompts::Buttons::Ok, Prompts::Icon::Warning});
    });
    m_openingDocuments = false;
    if (!m_waitingDocuments.isEmpty()) {
        const auto [next, folder] = m_waitingDocuments.takeFirst();
        OpenDocuments(next, folder);
    }
}

QStringList Form1::fileListEntries() const
{
    return FileEntries(ListView1->rows());
}
