// The main window's file list: adding by dialog, folder, drop and samples; removing; filtering;
// reordering by drag.
#include "app/AppTitle.h"
#include "app/Form1.h"
#include "app/SampleFiles.h"
#include "app/Settings.h"
#include "filelist/AddFolder.h"
#include "filelist/DroppedFiles.h"
#include "filelist/FileList.h"
#include "filelist/FilenameFilters.h"
#include "filelist/NormalizePath.h"
#include "platform/Cursors.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace {
// The key code the event filter passes to ListView1_KeyDown for the Delete key; KeyDown compares
// against the same constant.
constexpr int deleteKeyCode = 46;
}

void Form1::connectFileList()
{
    connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(PushButton14, &QPushButton::clicked, this, &Form1::PushButton14_Click);
    connect(PushButton15, &QPushButton::clicked, this, &Form1::PushButton15_Click);
    connect(PushButton16, &QPushButton::clicked, this, &Form1::PushButton16_Click);
    connect(PushButton19, &QPushButton::clicked, this, &Form1::PushButton19_Click);
    connect(ListView1, &QAbstractItemView::pressed, this, &Form1::ListView1_ItemClick);
    // Key presses reach the filter through the list itself, and mouse and drag events through its
    // viewport. Mouse tracking delivers moves with no button held, so the pointer is also reset on
    // plain hovering.
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
    ListView1->viewport()->setAcceptDrops(true);
    ListView1->viewport()->setMouseTracking(true);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Only Delete is taken from the list's keys; every other key returns false and reaches the
    // list as usual.
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            ListView1_KeyDown(deleteKeyCode);
            return true;
        }
        return false;
    }
    if (watched != ListView1->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Press and release are observed and passed on, so the list still selects the row under the
    // mouse.
    case QEvent::MouseButtonPress:
        ListView1_MouseDown();
        return false;
    case QEvent::MouseButtonRelease:
        ListView1_MouseUp();
        return false;
    case QEvent::MouseButtonDblClick:
        ListView1_DblClick();
        // The double-click removes the selected row and is consumed, so the list does not also
        // receive it.
        return true;
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        ListView1_MouseMove(move->position().toPoint(), move->globalPosition().toPoint());
        // Moves are swallowed only while a drag reorder is active, so the list's own handling sees
        // none of them during the drag.
        return m_drag.active();
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Only local file drops are accepted; other drags are ignored.
        if (ListView1_OLEDragOver(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The drop handler checks the data again itself; the event is consumed either way.
        ListView1_OLEDragDrop(drop->mimeData());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

void Form1::PushButton1_Click()
{
    Steps step = steps("PushButton1_Click");
    QString chosen;
    step(100, [&] {
        // DialogBufferTooSmall means the selection did not fit. The user is pointed to the folder
        // command and the remaining steps are stopped.
        try {
            chosen = m_services.fileDialogs->openFiles(
                QStringLiteral("Add File(s) - Use Ctrl & Shift to select multiple files"),
                // The specified filter first; the other documents our readers read after it.
                QStringLiteral("Open Office Writer Documents (*.odt)|*.odt|"
                               "OpenOffice.org 1.x Writer Documents (*.sxw;*.stw)|*.sxw;*.stw|"
                               "Word Documents (*.docx;*.docm;*.dotx;*.dotm;*.doc;*.dot)|"
                               "*.docx;*.docm;*.dotx;*.dotm;*.doc;*.dot|"
                               "Rich Text Format (*.rtf)|*.rtf"));
        } catch (const FileDialogs::DialogBufferTooSmall &) {
            m_services.prompts->message({QStringLiteral("You've selected too many files to add.\r\r"
                                                        "Please try adding via the \"Add All\" button."),
                                         ApplicationTitle(), Prompts::Buttons::Ok, Prompts::Icon::None});
            step.stop();
        }
    });
    step(102, [&] {
        // An empty result ends the command with nothing added.
        if (chosen.isEmpty())
            step.stop();
    });
    QStringList parts;
    // The result is NUL-separated. One part is a full path; several parts are the folder followed
    // by bare names. Example: "/data/docs\0a.odt\0b.odt" yields /data/docs/a.odt and
    // /data/docs/b.odt.
    step(104, [&] { parts = chosen.split(QChar(u'\0')); });
    step(106, [&] {
        if (parts.size() == 1) {
            AppendFileEntry(ListView1->rows(), parts.front());
            step.stop();
        }
    });
    step(108, [&] {
        // Each name is joined to the folder and normalised, in dialog order.
        for (qsizetype i = 1; i < parts.size(); ++i)
            AppendFileEntry(ListView1->rows(), Main::NormalizePath(parts.front() + QDir::separator() + parts[i]));
    });
}

void Form1::PushButton4_Click()
{
    Steps step = steps("PushButton4_Click");
    QString pattern;
    QString chosen;
    // "*.odt", or the names the settings list instead.
    step(100, [&] { pattern = Settings::FolderPattern(*m_services.settings); });
    // The last folder only seeds the dialog. The chosen folder is saved at step 108, before the
    // walk, so it is remembered even if the walk fails.
    step(102, [&] { m_lastFolder = Settings::Read(*m_services.settings, Settings::LastFolder); });
    step(104, [&] {
        chosen = m_services.fileDialogs->browseForFolder(QStringLiteral("Please select folder:"), m_lastFolder);
    });
    step(106, [&] {
        if (chosen.isEmpty())
            step.stop();
    });
    step(108, [&] {
        m_lastFolder = chosen;
        Settings::Write(*m_services.settings, Settings::LastFolder, chosen);
    });
    appendFolderTree(step, chosen, pattern);
}

void Form1::appendFolderTree(Steps &step, const QString &chosen, const QString &pattern)
{
    QStringList folders;
    step(110, [&] { setPointerMode(PointerBusy); });
    // The list starts with just the chosen folder and a trailing separator. Step 114 hands it to
    // GetSubDirectories2016, and step 116 then runs once per entry the list holds, so a failure
    // reports 116 whichever folder caused it.
    step(112, [&] { folders = {chosen + QDir::separator()}; });
    // The walk keeps what it sees of each folder's files, so each folder is read once. It shows
    // its progress, and a stop keeps the folders listed so far.
    AddFolder::WalkedFiles seen(pattern);
    // The scan progress brackets both the walk and the additions. scanProgressWatch feeds it
    // counts and passes any stop request back to the walk.
    m_scanProgress.begin();
    step(114, [&] { AddFolder::GetSubDirectories2016(folders, true, errorReporter(), &seen, scanProgressWatch()); });
    for (const QString &folder : std::as_const(folders)) {
        step(116, [&] {
            for (const QString &path : AddFolder::FilesToAdd(folder, pattern, &seen))
                AppendFileEntry(ListView1->rows(), path);
        });
    }
    m_scanProgress.end();
    step(118, [&] { setPointerMode(PointerArrow); });
}

void Form1::removeFilenames(const char *procedure, const QString &prompt, bool containing)
{
    Steps step = steps(procedure);
    QString answer;
    // An empty answer ends the command before the pointer turns busy; otherwise the busy pointer
    // covers only the removal.
    step(100, [&] { answer = m_services.prompts->input(prompt, ApplicationTitle(), {}); });
    step(102, [&] {
        if (answer.isEmpty())
            step.stop();
    });
    step(104, [&] { setPointerMode(PointerBusy); });
    step(106, [&] {
        if (containing)
            Main::RemoveEntriesContaining(ListView1->rows(), answer);
        else
            Main::RemoveEntriesNotContaining(ListView1->rows(), answer);
    });
    step(108, [&] { setPointerMode(PointerArrow); });
}

void Form1::PushButton14_Click()
{
    removeFilenames("PushButton14_Click", QStringLiteral("Remove entries containing: "), true);
}

void Form1::PushButton15_Click()
{
    removeFilenames("PushButton15_Click", QStringLiteral("Remove entries not containing: "), false);
}

void Form1::PushButton16_Click()
{
    Steps step = steps("PushButton16_Click");
    // Clearing is refused while the window is busy.
    step(100, [&] {
        if (isBusy())
            step.stop();
    });
    step(102, [&] { ListView1->clear(); });
}

void Form1::PushButton19_Click()
{
    Steps step = steps("PushButton19_Click");
    step(100, [&] {
        Main::LoadSampleFiles(ListView1->rows(), *m_services.settings, *m_services.prompts, *m_services.shell,
                              m_services.programFolder);
    });
}

void Form1::removeSelectedRow(ReportList &list)
{
    // A position of 0 means no selection and removes nothing.
    if (isBusy() || list.count() == 0)
        return;
    if (const int selected = list.selectedPosition())
        list.removeAt(selected);
}

void Form1::ListView1_DblClick()
{
    removeSelectedRow(*ListView1);
}

void Form1::ListView1_KeyDown(int keyCode)
{
    if (keyCode == deleteKeyCode)
        removeSelectedRow(*ListView1);
}

void Form1::ListView1_ItemClick()
{
    // Clicking a row arms the drag reorder at that row's position and, when drag.ico loads, shows
    // it as the cursor over the list.
    m_drag.itemClick(ListView1->rows(), ListView1->selectedPosition());
    if (auto cursor = LoadCursorFile(QDir(m_services.programFolder).filePath(QStringLiteral("drag.ico"))))
        ListView1->viewport()->setCursor(*cursor);
}

void Form1::ListView1_MouseDown()
{
    m_drag.mouseDown();
}

void Form1::ListView1_MouseUp()
{
    m_drag.mouseUp();
    // The arrow is restored every time, even when no drag was in progress.
    ListView1->viewport()->setCursor(Qt::ArrowCursor);
}

void Form1::ListView1_MouseMove(const QPoint &viewportPosition, const QPoint &screenPosition)
{
    // Hovering resets the pointer to the arrow unless the window is busy, so mouse movement never
    // clears a busy pointer.
    if (!isBusy())
        setPointerMode(PointerArrow);
    const DragReorder::Step moved =
        m_drag.mouseMove(ListView1->rows(), ListView1->positionAt(viewportPosition), screenPosition.y());
    // select and scrollTo are one-based positions, with 0 meaning none: a scrollTo of 3 scrolls to
    // model row 2.
    if (moved.select)
        ListView1->selectPosition(moved.select);
    if (moved.scrollTo)
        ListView1->scrollTo(ListView1->rows().index(moved.scrollTo - 1, 0));
}

bool Form1::ListView1_OLEDragOver(const QMimeData *data) const
{
    // Null data, data without URLs, and URLs that IsLocalFileDrop rejects are all refused.
    return data && data->hasUrls() && IsLocalFileDrop(data->urls());
}

void Form1::ListView1_OLEDragDrop(const QMimeData *data)
{
    if (!ListView1_OLEDragOver(data))
        return;
    QStringList paths;
    // Each URL becomes a native local path before being handed on.
    for (const QUrl &url : data->urls())
        paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    m_scanProgress.begin();
    // Dropped paths are appended through the same AppendFileEntry as the buttons use, and failures
    // go to the error box. The scan progress shows the work and can stop it.
    AddDroppedPaths(
        paths, [this](const QString &path) { AppendFileEntry(ListView1->rows(), path); }, errorReporter(),
        scanProgressWatch());
    m_scanProgress.end();
}

AddFolder::WalkProgress Form1::scanProgressWatch()
{
    // The walk calls this with its counts. done and total stay 0, so only the text shows progress,
    // and returning false once a stop has been requested tells the walk to stop.
    return [this](int listed, int found) {
        m_scanProgress.report({0, 0, WorkProgress::ScanText(listed, found)});
        return !m_scanProgress.stopRequested();
    };
}
