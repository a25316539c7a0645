#pragma once

#include <QString>

// Message and input boxes. Texts are passed exactly as the program composes them
// (CR LF and lone CR included); an implementation that shows them turns those into
// line breaks for display.
class Prompts
{
public:
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Warning };
    enum class Answer { Ok, Yes, No };

    struct Message
    {
        QString text;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
    };

    virtual ~Prompts() = default;

    // Shows a modal box and returns the button pressed.
    virtual Answer message(const Message &message) = 0;
    // Asks for a line of text; an empty string when the box is cancelled.
    virtual QString input(const QString &prompt, const QString &caption, const QString &defaultAnswer) = 0;
};
