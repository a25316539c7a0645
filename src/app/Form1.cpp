/*
 * Builds the main window and runs its start-up, resizing and closing. Construction creates every
 * control at a fixed default place and records each control's place and growth class for
 * resizeEvent. It then wires the file-list, extraction and output handlers, sets up the progress
 * strips and gives buttons and background areas their hover rules. Form_Load runs numbered steps
 * whose failures surface in the error box, tagged with the procedure name. Closing runs
 * Form_QueryUnload, which marks the application as closing and drains pending events, before
 * Form_Unload ends the program through the services.
 */
#include "app/Form1.h"

#include "app/AppTitle.h"
#include "app/ErrorBox.h"
#include "app/Globals.h"
#include "app/SampleFiles.h"
#include "app/Settings.h"
#include "app/WindowLook.h"
#include "extraction/ExtractionCommand.h"
#include "extraction/Form2.h"
#include "extraction/Form3.h"
#include "office/IsInstalled.h"
#include "office/TextSourceChoice.h"
#include "platform/Failure.h"
#include "platform/ProgressStrip.h"
#include "platform/Prompts.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "platform/Yield.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The client size at which every control sits at its built place; buildControls converts it to
// pixels and uses it as both the default and the minimum size.
constexpr int clientWidthTwips = 15960;
constexpr int clientHeightTwips = 6390;
// The width Form_Load gives the single column of each list.
constexpr int listColumnWidthTwips = 7000;

// Progress shown in a list's strip, which exists by the time any work reports.
WorkProgress::Display stripDisplay(ProgressStrip *const &strip)
{
    // The lambdas capture the member pointer by reference, not its value: at construction the
    // strips are still null and only buildProgress sets them, so each call reads the pointer as it
    // is at that moment.
    return {
        [&strip](const WorkProgress::Status &status) { strip->showProgress(status.done, status.total, status.text); },
        [&strip] { strip->hide(); }};
}

} // namespace

// m_readFailures dereferences m_services.prompts here, which works only because m_services is
// declared, and so initialised, before it; the clock lambdas read m_services only when called.
Form1::Form1(Services services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)), m_pointer(*this),
      m_runProgress(stripDisplay(m_resultsStrip), [this] { return m_services.clockMs(); }),
      m_scanProgress(stripDisplay(m_filesStrip), [this] { return m_services.clockMs(); }),
      m_readFailures(*m_services.prompts)
{
    setObjectName(QStringLiteral("Form1"));
    buildControls();
}

Form1::~Form1() = default;

// Prefixes the procedure name with this window's fixed tag, giving the location shown in the error
// box.
QString Form1::tag(const char *procedure)
{
    return u"Fernwick2021/08/31.Form1." + QString::fromLatin1(procedure);
}

Steps Form1::steps(const char *procedure)
{
    return Steps(tag(procedure), errorReporter());
}

Steps::Reporter Form1::errorReporter()
{
    // The reporter captures this, so it must not be called once the window is destroyed.
    return [this](const QString &description, const QString &tag, int step) {
        ErrorBox(*m_services.prompts, description, tag, step);
    };
}

void Form1::buildControls()
{
    setFont(WindowFont());
    // The default size is also the smallest; a larger window gives the lists the room.
    const QSize defaultSize(Twips::toPixels(clientWidthTwips), Twips::toPixels(clientHeightTwips));
    // With the minimum equal to the default, resizeEvent never sees a window smaller than the
    // recorded places assume.
    setMinimumSize(defaultSize);
    resize(defaultSize);

    ListView1 = MakeControl<ReportList>(this, "ListView1", 120, 120, 7800, 1575);
    ListView1->setToolTip(QStringLiteral("Drag and drop files here. Double-click item to remove it. "
                                         "Move | line to right and out of window to reveal full names."));
    PushButton1 = MakePushButton(this, "PushButton1", QStringLiteral("Add Writer File(s)"), 120, 1790, 3840, 405);
    PushButton4 =
        MakePushButton(this, "PushButton4", QStringLiteral("Add All Writer File(s) In Folder"), 4080, 1790, 3840, 405);
    PushButton16 = MakePushButton(this, "PushButton16", QStringLiteral("Clear List"), 120, 2300, 3840, 405);
    PushButton19 =
        MakePushButton(this, "PushButton19", QStringLiteral("Load Sample/Example Files"), 4080, 2300, 3840, 405);
    PushButton14 =
        MakePushButton(this, "PushButton14", QStringLiteral("Remove Filenames Containing X"), 120, 2810, 3840, 405);
    PushButton15 =
        MakePushButton(this, "PushButton15", QStringLiteral("Remove Filenames Not Cont. X"), 4080, 2810, 3840, 405);
    PushButton7 = MakePushButton(this, "PushButton7", QStringLiteral("Extract All Lines"), 120, 3320, 7800, 405);
    PushButton5 = MakePushButton(this, "PushButton5", QStringLiteral("Extract All Lines Containing This Text:"), 120,
                                 3830, 4575, 405);
    Text1 = MakeControl<QLineEdit>(this, "Text1", 4800, 3830, 3120, 400);
    PushButton8 = MakePushButton(this, "PushButton8", QStringLiteral("Extract All Lines Not Contain. This Text:"), 120,
                                 4340, 4575, 405);
    Text2 = MakeControl<QLineEdit>(this, "Text2", 4800, 4340, 3120, 400);
    PushButton11 = MakePushButton(this, "PushButton11", QStringLiteral("Help >"), 120, 4850, 975, 405);
    PushButton12 =
        MakePushButton(this, "PushButton12", QStringLiteral("Extract Lines By Number:"), 1200, 4850, 3495, 405);
    Text5 = MakeControl<QLineEdit>(this, "Text5", 4800, 4850, 3120, 400);
    PushButton2 = MakePushButton(this, "PushButton2", QStringLiteral("Help >"), 120, 5360, 975, 405);
    PushButton3 = MakePushButton(this, "PushButton3", QStringLiteral("Extract Between X and Y (Repeatedly)"), 1200,
                                 5360, 6720, 405);
    PushButton18 = MakePushButton(this, "PushButton18", QStringLiteral("Help >"), 120, 5870, 975, 405);
    PushButton17 = MakePushButton(this, "PushButton17", QStringLiteral("Extract Lines Containing These Text Sets"),
                                  1200, 5870, 6720, 405);

    Frame2 = MakeControl<QGroupBox>(this, "Frame2", 8040, 30, 7800, 700, QStringLiteral("Results Option"));
    Check14 = MakeControl<QCheckBox>(Frame2, "Check14", 240, 315, 4335, 255,
                                     QStringLiteral("Show source filename next to extracted text"));
    Check1 = MakeControl<QCheckBox>(Frame2, "Check1", 5160, 300, 2415, 255, QStringLiteral("Keep duplicate results"));

    ListView2 = MakeControl<ReportList>(this, "ListView2", 8040, 840, 7800, 4425);
    ListView2->setToolTip(
        QStringLiteral("Double-click item to remove it. Move | line to right and out of window to reveal full names."));
    ListView2->rows().setCheckable(true);
    ListView2->setPathColumnCaption(ResultColumnCaptions(true)[0]);
    ListView2->rows().setTextIndexed(true);
    PushButton6 =
        MakePushButton(this, "PushButton6", QStringLiteral("Save Results As Text File"), 8040, 5360, 3840, 405);
    PushButton10 =
        MakePushButton(this, "PushButton10", QStringLiteral("Save As Comma Delimited"), 12000, 5360, 3840, 405);
    PushButton13 =
        MakePushButton(this, "PushButton13", QStringLiteral("Copy Results To Clipboard"), 8040, 5870, 3840, 405);
    PushButton9 = MakePushButton(this, "PushButton9", QStringLiteral("Clear Results"), 12000, 5870, 3840, 405);

    SetTabOrder({{ListView2, 0},    {PushButton6, 1},   {PushButton10, 2},  {PushButton9, 3},   {PushButton13, 4},
                 {PushButton7, 5},  {PushButton5, 6},   {PushButton8, 7},   {Text1, 8},         {Text2, 9},
                 {PushButton2, 10}, {PushButton11, 11}, {PushButton12, 12}, {Text5, 13},        {PushButton3, 14},
                 {Check1, 16},      {Check14, 17},      {PushButton17, 18}, {PushButton18, 19}, {PushButton1, 20},
                 {PushButton4, 21}, {PushButton16, 22}, {PushButton14, 23}, {PushButton15, 24}, {PushButton19, 25},
                 {ListView1, 26}});

    // recordGrowth must run after every control has its default geometry and before any resize,
    // because it stores control->geometry() as the place each control grows from.
    recordGrowth();
    connectFileList();
    connectExtraction();
    connectOutput();
    buildProgress();

    // findChildren is recursive, so buttons inside frames get the push-button hover rule too; the
    // window, the results list and its viewport, the text boxes and the frame get the background
    // rule.
    for (QPushButton *pushButton : findChildren<QPushButton *>())
        m_pointer.watch(pushButton, HoverTarget::PushButton);
    for (QWidget *widget :
         {static_cast<QWidget *>(this), static_cast<QWidget *>(ListView2), ListView2->viewport(),
          static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Frame2)})
        m_pointer.watch(widget, HoverTarget::Background);
}

void Form1::recordGrowth()
{
    // Stores each control with its geometry at this moment and its growth class. resizeEvent
    // recomputes every place from these and never from the current geometry, so repeated resizes
    // do not add up.
    const auto follows = [this](Growth growth, std::initializer_list<QWidget *> controls) {
        for (QWidget *control : controls)
            m_growing.push_back({control, control->geometry(), growth});
    };
    follows(Growth::FileList, {ListView1});
    follows(Growth::BelowFileList,
            {PushButton1, PushButton4, PushButton16, PushButton19, PushButton14, PushButton15, PushButton7, PushButton5,
             Text1, PushButton8, Text2, PushButton11, PushButton12, Text5, PushButton2, PushButton3, PushButton18,
             PushButton17});
    follows(Growth::AboveResultsList, {Frame2});
    follows(Growth::ResultsList, {ListView2});
    follows(Growth::BelowResultsList, {PushButton6, PushButton10, PushButton13, PushButton9});
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // This is the growth beyond the minimum, clamped to zero on each axis. Example: a window 200
    // pixels wider and exactly as tall as its minimum gives (200, 0), which GrownPlace applies to
    // each control's default place.
    const QSize extra = (size() - minimumSize()).expandedTo(QSize(0, 0));
    for (const Grows &grows : m_growing) {
        const QRect place = GrownPlace(grows.defaultPlace, grows.growth, extra);
        grows.control->setGeometry(place);
        // Lists are told how much wider than their default they became: a list grown from 520 to
        // 620 pixels gets 100.
        if (auto *list = qobject_cast<ReportList *>(grows.control))
            list->setExtraWidth(place.width() - grows.defaultPlace.width());
    }
}

void Form1::setPointerMode(int mode)
{
    m_pointer.setMode(mode);
}

QString Form1::programFile(const QString &relativePath) const
{
    return QDir(m_services.programFolder).filePath(relativePath);
}

// Each step runs under its number, and a failure shows the error box with this procedure's tag and
// that number. Step 104 is skipped when the hand cursor file is missing, and step 108 records
// sample files only when the snapshot setting reads empty.
void Form1::Form_Load()
{
    Steps step = steps("Form_Load");
    step(100, [&] { Globals::AppClosing = false; });
    step(102, [&] { ApplySkin(); });
    step.when(
        104, [&] { return Globals::FileExists(HandCursorFile(m_services.programFolder)); },
        [&] { m_pointer.loadHandCursor(m_services.programFolder); });
    step(106, [&] { visitHomePageNowAndThen(); });
    step.when(
        108, [&] { return Settings::Read(*m_services.settings, Settings::Snapshot).isEmpty(); },
        [&] { RecordSampleFiles(); });
    step(110, [&] {
        setWindowTitle(QString::fromUtf16(ProductName));
        setWindowIcon(QIcon(QStringLiteral(":/quillery/quillery.png")));
    });
    step(112, [&] { SetAppTitle(); });
    step(114, [&] { ListView1->addColumn(QStringLiteral(" Writer File(s)"), listColumnWidthTwips); });
    step(116, [&] { ListView2->addColumn(QStringLiteral("Results"), listColumnWidthTwips); });
    step(118, [&] {
        if (!CanDriveOfficeSuite()) // the setting is read only where it can matter
            TellWhenOfficeSourceIsMissing(Settings::Read(*m_services.settings, Settings::TextSource),
                                          *m_services.prompts);
        IsInstalled::CheckOpenOfficeInstalled(*m_services.textSource, *m_services.prompts, *m_services.shell,
                                              m_services.endProgram);
    });
}

void Form1::ApplySkin()
{
    // The skin is optional: without the file, neither the button-face colours nor the style sheet
    // are applied.
    const QString skinFile = programFile(QStringLiteral("x/o.cjs"));
    if (!QFileInfo(skinFile).isFile())
        return;
    PaintButtonFace(this);
    QFile file(skinFile);
    // A file that exists but cannot be opened throws Failure with its native path and Qt's reason,
    // out of step 102 of Form_Load.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure(u"The skin file \"" + QDir::toNativeSeparators(skinFile) + u"\" cannot be read: " +
                      file.errorString());
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

void Form1::visitHomePageNowAndThen()
{
    // Opens the home page only when drawNumber returns 7 and a home page is configured.
    if (m_services.drawNumber() != 7)
        return;
    if (!m_services.homePage.isEmpty())
        m_services.shell->open(m_services.homePage);
}

void Form1::RecordSampleFiles()
{
    Main::RecordSampleFiles(*m_services.settings, m_services.programFolder);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The order matters: Form_QueryUnload sets AppClosing and lets queued events run before the
    // close is accepted and Form_Unload ends the program.
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void Form1::Form_QueryUnload()
{
    Steps step = steps("Form_QueryUnload");
    step(100, [&] { Globals::AppClosing = true; });
    step(102, [&] {
        // Yields are switched to always process events first, so both calls drain what is pending
        // before the program ends.
        setYieldAlwaysProcesses(true);
        YieldToWindowSystem();
        YieldToWindowSystem();
    });
}

void Form1::Form_Unload()
{
    m_services.endProgram();
}

void PaintButtonFace(QWidget *window)
{
    // The button colour is copied into the Window role of each painted widget, and
    // autoFillBackground makes the widget actually fill its background with that role.
    const QColor face = window->palette().color(QPalette::Button);
    const auto paint = [&face](QWidget *widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, face);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    paint(window);
    // Only option buttons, check boxes, group boxes and labels follow the window; push buttons,
    // lists and text boxes keep their own palettes.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (qobject_cast<QRadioButton *>(child) || qobject_cast<QCheckBox *>(child) ||
            qobject_cast<QGroupBox *>(child) || qobject_cast<QLabel *>(child))
            paint(child);
    }
}
