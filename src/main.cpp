/*
 * Ends at once with the command line's answer if there is one; otherwise prepares, creates and
 * configures the application and runs the program on the Linux platform.
 */
#include "app/linux_platform.h"
#include "app/program.h"
#include "command_line.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = tocsinet::answerCommandLine(argc, argv))
        return *answered;
    tocsinet::prepareApplication();
    QApplication app(argc, argv);
    tocsinet::configureApplication();
    tocsinet::LinuxPlatform system;
    tocsinet::Program program(system.platform());
    program.start();
    return QApplication::exec();
}
