#pragma once

#include "app/Form1.h"
#include "platform/ReportList.h"
#include "support/HookedTextSource.h"
#include "support/TestServices.h"

#include <QStringList>

#include <memory>

// A started main window whose documents come from a hooked reader, with the given paths in its
// file list, so that a test can act in the middle of a run.
struct HookedWindow
{
    TestServices test;
    HookedTextSource *source = nullptr;
    std::unique_ptr<Form1> form;

    explicit HookedWindow(const QStringList &paths)
    {
        auto hooked = std::make_unique<HookedTextSource>();
        source = hooked.get();
        test.textSource = std::move(hooked);
        form = std::make_unique<Form1>(test.take());
        form->Form_Load();
        for (const QString &path : paths)
            form->ListView1->append(path);
    }
};
