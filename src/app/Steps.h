#pragma once

#include "platform/Failure.h"

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The numbered steps of a command handler. Each step runs its action; a failure inside it
// (including one raised by a helper the action calls) is reported with the handler's tag and
// the number of that step, and the handler goes on with its next step. A handler thus reads as
// its list of steps:
//
//     Steps step(tag, report);
//     step(100, [&] { ... });
//     step.when(102, [&] { return condition; }, [&] { ... });
//
// An action can call stop() to end the handler: the steps after it do nothing.
class Steps
{
public:
    using Reporter = std::function<void(const QString &description, const QString &tag, int step)>;

    Steps(QString tag, Reporter reporter) : m_tag(std::move(tag)), m_report(std::move(reporter)) {}

    template<class Action> void operator()(int step, Action &&action)
    {
        if (m_stopped)
            return;
        m_step = step;
        guarded(std::forward<Action>(action));
    }

    // A step whose action is guarded by a condition. When testing the condition itself fails,
    // the failure is reported and the action runs as if the condition had held.
    template<class Condition, class Action> void when(int step, Condition &&condition, Action &&action)
    {
        if (m_stopped)
            return;
        m_step = step;
        bool holds = true;
        guarded([&] { holds = condition(); });
        if (holds && !m_stopped)
            guarded(std::forward<Action>(action));
    }

    // The value a step computes, or the fallback when the step fails or the handler has stopped.
    template<class T, class Compute> T value(int step, T fallback, Compute &&compute)
    {
        operator()(step, [&] { fallback = compute(); });
        return fallback;
    }

    const QString &tag() const { return m_tag; }
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

private:
    template<class Action> void guarded(Action &&action)
    {
        try {
            action();
        } catch (const std::exception &error) {
            m_report(describeFailure(error), m_tag, m_step);
        } catch (...) {
            m_report(QStringLiteral("Unexpected failure"), m_tag, m_step);
        }
    }

    QString m_tag;
    Reporter m_report;
    int m_step = 0;
    bool m_stopped = false;
};
