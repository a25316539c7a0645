// Starts the main window, then closes it: at once ("idle"), or while a long command is yielding
// to the window system ("busy"). Closing must end the process with status 0; any other end
// (a crash, or reaching the end of main) is a failure the parent test sees.
#include "app/Form1.h"
#include "platform/Yield.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool busy = argc > 1 && QByteArrayView(argv[1]) == "busy";
    TestServices test;
    Services services = test.take();
    services.endProgram = [] { EndProgramNow(); };
    Form1 form(std::move(services));
    form.Form_Load();
    form.show();
    QTimer::singleShot(0, &form, [&] {
        QTimer::singleShot(50, &form, [&] { form.close(); });
        if (busy) {
            BusyPointer pointer(form);
            for (;;)
                YieldToWindowSystem();
        }
    });
    QApplication::exec();
    return 3;
}
