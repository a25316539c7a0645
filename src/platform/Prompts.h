#pragma once

#include <QString>

#include <utility>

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
        Message() = default;
        Message(QString text, QString caption, Buttons buttons = Buttons::Ok, Icon icon = Icon::None)
            : text(std::move(text)), caption(std::move(caption)), buttons(buttons), icon(icon)
        {
        }

        QString text;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString details;  // more text, shown on request below the box's own (empty: none)
        QString checkBox; // the caption of a check box under the text (empty: none)
    };

    virtual ~Prompts() = default;

    // Shows a modal box and returns the button pressed.
    virtual Answer message(const Message &message) = 0;
    // Shows a modal OK box with the message's check box and returns whether it was ticked when
    // the box closed. Boxes that cannot show one show the message alone, never ticked.
    virtual bool messageWithCheckBox(const Message &message)
    {
        this->message(message);
        return false;
    }
    // Asks for a line of text; an empty string when the box is cancelled.
    virtual QString input(const QString &prompt, const QString &caption, const QString &defaultAnswer) = 0;
};
