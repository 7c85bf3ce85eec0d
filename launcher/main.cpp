// Bremolin: shows its splash for ten seconds, then starts the main program and ends.
#include "launcher/basMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bremolin::Main();
}
