#include "app/linux_platform.h"
#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    tocsinet::prepareApplication();
    QApplication app(argc, argv);
    tocsinet::configureApplication();
    tocsinet::LinuxPlatform system;
    tocsinet::Program program(system.platform());
    program.start();
    return QApplication::exec();
}
