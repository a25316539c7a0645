// Starts the main window, then closes it: at once ("idle"), while a long command is yielding
// to the window system ("busy"), or while an extraction dialog is open ("dialog"). Closing must end the process with
// status 0; any other end (a crash, or reaching the end of main) is a failure the parent test sees.
#include "app/Form1.h"
#include "platform/Yield.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QByteArrayView mode = argc > 1 ? QByteArrayView(argv[1]) : QByteArrayView("idle");
    TestServices test;
    Services services = test.take();
    services.endProgram = [] { EndProgramNow(); };
    Form1 form(std::move(services));
    form.Form_Load();
    form.show();
    QTimer::singleShot(0, &form, [&] {
        QTimer::singleShot(50, &form, [&] { form.close(); });
        if (mode == "busy") {
            BusyPointer pointer(form);
            for (;;)
                YieldToWindowSystem();
        }
        if (mode == "dialog")
            form.PushButton3_Click();
    });
    QApplication::exec();
    return 3;
}
