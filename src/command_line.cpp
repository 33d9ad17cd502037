/*
 * Answers help, version and bad command lines before any window exists, using a short-lived core
 * application that the parser needs; main ends with the returned code, or goes on when none is
 * returned.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace tocsinet {

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // With no options given, no application object is made at all.
    if (argc <= 1)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tocsinet"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A full-screen LED alarm clock. Started without options, it opens its welcome window;\n"
                       "quit with either EXIT text of the clock window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOptions({help, version});
    // Every error ends the same way: one line naming the fault and pointing to --help, with exit
    // code 2.
    const auto fail = [](const QString& message) {
        std::fprintf(stderr, "tocsinet: %s Try 'tocsinet --help'.\n", qPrintable(message));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    // Help is checked first, so "-h -v" prints the help alone.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("tocsinet %s\n", TOCSINET_VERSION);
        return 0;
    }
    return std::nullopt;
}

} // namespace tocsinet
