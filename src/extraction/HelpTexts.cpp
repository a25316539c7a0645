/*
 * Builds the help texts of the extraction commands, each a list of lines joined with carriage
 * returns, and shows them in an OK-only box with the application title. Each text works through an
 * example of its command: a sample content, the input, and the pieces the command gives for them.
 */
#include "extraction/HelpTexts.h"

#include "app/AppTitle.h"
#include "platform/Prompts.h"

#include <QStringList>

namespace {
QString lines(const QStringList &lines)
{
    // A carriage return is the document line break that DocumentLines cuts at; an empty entry
    // gives a blank line.
    return lines.join(u'\r');
}
} // namespace

QString LinesByNumberHelpText()
{
    // The example follows the number lookup: lines A to G with the input 1,3,4 give A, C and D, in
    // the order of the numbers.
    return lines({QStringLiteral("If one of the files has this for content:"),
                  {},
                  QStringLiteral("A"),
                  QStringLiteral("B"),
                  QStringLiteral("C"),
                  QStringLiteral("D"),
                  QStringLiteral("E"),
                  QStringLiteral("F"),
                  QStringLiteral("G"),
                  {},
                  QStringLiteral("and your input is: 1,3,4"),
                  {},
                  QStringLiteral("then "),
                  {},
                  QStringLiteral("A"),
                  QStringLiteral("C"),
                  QStringLiteral("D"),
                  {},
                  QStringLiteral("will be extracted."),
                  {},
                  QStringLiteral("The same lines will be extracted throughout all the files you add to the list.")});
}

void ShowHelp(Prompts &prompts, const QString &text)
{
    // The same OK-only box without an icon that the extraction messages use.
    prompts.message({text, ApplicationTitle(), Prompts::Buttons::Ok, Prompts::Icon::None});
}

namespace Writer {
QString BetweenHelpText()
{
    // The same text goes into the sample content and into the expected piece, so the two always
    // agree.
    const QString address = QStringLiteral("rosa.fenwright@mailbox.example");
    // In the first example, with start "p" and end "n", the piece after the p of "spain" up to its
    // n is "ai", and in "plain" it is "lai".
    return lines({QStringLiteral("If one of the files has this for content:"),
                  {},
                  QStringLiteral("The rain in spain falls mainly on the plain."),
                  {},
                  QStringLiteral("and your input is: "),
                  QStringLiteral("p"),
                  QStringLiteral("n"),
                  {},
                  QStringLiteral("then "),
                  {},
                  QStringLiteral("ai"),
                  QStringLiteral("lai"),
                  {},
                  QStringLiteral("will be extracted."),
                  {},
                  QStringLiteral("If one of the files has this for content:"),
                  {},
                  u"<p>You receive the Tidewater Gazette weekly. <a href=\"https://news.tidewater.example/"
                  u"unsubscribe?list=weekly&remove=" +
                      address + u"\" target=\"_blank\">Unsubscribe</a></p>",
                  {},
                  QStringLiteral("and your input is: "),
                  QStringLiteral("remove="),
                  QStringLiteral(" target"),
                  {},
                  QStringLiteral("then "),
                  {},
                  // The piece runs up to the space before "target", so it keeps the closing quote.
                  address + u'"',
                  {},
                  QStringLiteral("will be extracted.")});
}

QString TextSetHelpText()
{
    // Each result line appears once, though the width line contains both "i" and "width": with
    // duplicates dropped, its second offer adds no row.
    return lines({QStringLiteral("A text set is a set of words or characters."),
                  {},
                  QStringLiteral("Add what you want to search for into the set by selecting \"Add Text\""),
                  {},
                  QStringLiteral("Sample Execution:"),
                  {},
                  QStringLiteral("Sample File:"),
                  {},
                  QStringLiteral("The harbour wakes in morning grey,"),
                  QStringLiteral("   And gulls go round the wall,"),
                  QStringLiteral("The boats lean out across the bay,"),
                  QStringLiteral("   Their width too much for all."),
                  {},
                  QStringLiteral("No misery can keep the tide,"),
                  QStringLiteral("   No sorrow holds the sea;"),
                  QStringLiteral("The sun comes up on every side,"),
                  QStringLiteral("   And brings the day to me."),
                  {},
                  QStringLiteral("- Edwina Marsh"),
                  {},
                  QStringLiteral("Containing Text:"),
                  {},
                  QStringLiteral("i"),
                  QStringLiteral("width"),
                  QStringLiteral("misery"),
                  {},
                  QStringLiteral("Results:"),
                  {},
                  QStringLiteral("The harbour wakes in morning grey,"),
                  QStringLiteral("Their width too much for all."),
                  QStringLiteral("No misery can keep the tide,"),
                  QStringLiteral("The sun comes up on every side,"),
                  QStringLiteral("And brings the day to me.")});
}

void ShowBetweenHelp(Prompts &prompts)
{
    ShowHelp(prompts, BetweenHelpText());
}

void ShowTextSetHelp(Prompts &prompts)
{
    ShowHelp(prompts, TextSetHelpText());
}
} // namespace Writer
