#include "quicksetup.h"

#include <QApplication>
#include <QtQuickTest/quicktest.h>

int main(int argc, char **argv)
{
    // The program runs under QApplication (charts, print dialog); so do its pages here.
    QApplication app(argc, argv);
    QuickSetup setup;
    return quick_test_main_with_setup(argc, argv, "kavorlent", nullptr, &setup);
}
