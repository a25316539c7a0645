#pragma once

#include "app/GrowingLayout.h"
#include "app/PointerRules.h"
#include "app/Services.h"
#include "app/Steps.h"
#include "app/WindowLook.h"
#include "app/WorkProgress.h"
#include "extraction/ExtractionRun.h"
#include "extraction/ReadFailures.h"
#include "filelist/AddFolder.h"
#include "filelist/DragReorder.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMimeData;
class Form2;
class Form3;
class QPushButton;
class ProgressStrip;
class ReportList;

// The main window: the file list and its commands on the left, the results and their commands
// on the right. Its load procedure is the program's start-up sequence.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(Services services, QWidget *parent = nullptr);
    ~Form1() override;

    // The start-up sequence; the window is shown after it returns.
    void Form_Load();

    int pointerMode() const { return m_pointer.mode(); }
    void setPointerMode(int mode);
    bool isBusy() const { return m_pointer.isBusy(); }
    // Whether a hand cursor was loaded for pointer mode 99.
    bool hasHandCursor() const { return m_pointer.hasHandCursor(); }

    Services &services() { return m_services; }
    // The handler's location tag, e.g. "Fernwick2021/08/31.Form1.PushButton7_Click".
    static QString tag(const char *procedure);
    // Numbered steps reporting through the error box with this window's tag for the procedure.
    Steps steps(const char *procedure);
    // Shows the error box for a failure at a step of the given tag.
    Steps::Reporter errorReporter();

    // The file list and its commands.
    void PushButton1_Click();
    void PushButton4_Click();
    void PushButton14_Click();
    void PushButton15_Click();
    void PushButton16_Click();
    void PushButton19_Click();
    void ListView1_DblClick();
    void ListView1_KeyDown(int keyCode);
    void ListView1_ItemClick();
    void ListView1_MouseDown();
    void ListView1_MouseMove(const QPoint &viewportPosition, const QPoint &screenPosition);
    void ListView1_MouseUp();
    bool ListView1_OLEDragOver(const QMimeData *data) const;
    void ListView1_OLEDragDrop(const QMimeData *data);
    const DragReorder &dragState() const { return m_drag; }
    // Documents named when Quillery was started, or handed over by a later start: files are
    // appended as "Add Writer File(s)" appends one, folders walked as "Add All Writer File(s)
    // In Folder" walks one. One box names every path that could not be added.
    void OpenDocuments(const QStringList &arguments, const QString &workingFolder);
    // The file list's entries, in order.
    QStringList fileListEntries() const;

    // The extraction commands of the main window and the results list's own commands.
    void PushButton7_Click();
    void PushButton5_Click();
    void PushButton8_Click();
    void PushButton12_Click();
    void PushButton11_Click();
    void PushButton9_Click();
    void ListView2_DblClick();
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton17_Click();
    void PushButton18_Click();
    void PushButton6_Click();
    void PushButton10_Click();
    void PushButton13_Click();
    // The two extraction dialogs, created on first use (null before).
    Form2 *form2() const { return m_form2.get(); }
    Form3 *form3() const { return m_form3.get(); }
    bool extractionBusy() const { return m_extractionBusy; }
    // The lists, the source, the boxes and the options as an extraction uses them.
    ExtractionTarget extractionTarget();

    // Long work and its progress: an extraction run fills the results list, a folder scan the
    // file list. Escape, or "Stop" on a strip, asks whichever runs to stop.
    WorkProgress &runProgress() { return m_runProgress; }
    WorkProgress &scanProgress() { return m_scanProgress; }
    ProgressStrip *resultsStrip() const { return m_resultsStrip; }
    ProgressStrip *filesStrip() const { return m_filesStrip; }
    void requestStop();

    ReportList *ListView1 = nullptr;
    ReportList *ListView2 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QPushButton *PushButton3 = nullptr;
    QPushButton *PushButton4 = nullptr;
    QPushButton *PushButton5 = nullptr;
    QPushButton *PushButton6 = nullptr;
    QPushButton *PushButton7 = nullptr;
    QPushButton *PushButton8 = nullptr;
    QPushButton *PushButton9 = nullptr;
    QPushButton *PushButton10 = nullptr;
    QPushButton *PushButton11 = nullptr;
    QPushButton *PushButton12 = nullptr;
    QPushButton *PushButton13 = nullptr;
    QPushButton *PushButton14 = nullptr;
    QPushButton *PushButton15 = nullptr;
    QPushButton *PushButton16 = nullptr;
    QPushButton *PushButton17 = nullptr;
    QPushButton *PushButton18 = nullptr;
    QPushButton *PushButton19 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text5 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QCheckBox *Check14 = nullptr;
    QCheckBox *Check1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Records where each control sits at the default size and how it follows a larger window.
    void recordGrowth();
    void ApplySkin();
    void visitHomePageNowAndThen();
    void RecordSampleFiles();
    void connectFileList();
    void connectExtraction();
    void connectOutput();
    void buildProgress();
    // Reports a folder scan's counts to its progress; false once the user asks it to stop.
    AddFolder::WalkProgress scanProgressWatch();
    // The folder command's walk and additions (from the busy pointer on) for a chosen folder.
    void appendFolderTree(Steps &step, const QString &chosen, const QString &pattern);
    void removeFilenames(const char *procedure, const QString &prompt, bool containing);
    // Removes a list's selected row, unless the window is busy.
    void removeSelectedRow(ReportList &list);
    void Form_QueryUnload();
    void Form_Unload();
    QString programFile(const QString &relativePath) const;

    Services m_services;
    WindowPointer m_pointer;
    DragReorder m_drag;
    bool m_extractionBusy = false;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form3> m_form3;
    // The folder last chosen for a folder scan, as read from and written to the settings.
    QString m_lastFolder;
    ProgressStrip *m_resultsStrip = nullptr;
    ProgressStrip *m_filesStrip = nullptr;
    WorkProgress m_runProgress;
    WorkProgress m_scanProgress;
    ReadFailures m_readFailures;
    struct Grows
    {
        QWidget *control;
        QRect defaultPlace;
        Growth growth;
    };
    std::vector<Grows> m_growing;
    // Documents handed over while earlier ones are still being added wait here.
    QList<std::pair<QStringList, QString>> m_waitingDocuments;
    bool m_openingDocuments = false;
};

// Gives a window the system's button-face colour, and the same to its option buttons, check
// boxes, frames and labels.
void PaintButtonFace(QWidget *window);

// Sets a window's pointer to busy for as long as it lives, then back to the arrow.
class BusyPointer
{
public:
    explicit BusyPointer(Form1 &window) : m_window(window) { m_window.setPointerMode(PointerBusy); }
    ~BusyPointer() { m_window.setPointerMode(PointerArrow); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Form1 &m_window;
};
