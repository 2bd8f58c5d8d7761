/*
 * Runs the Qt Quick Test suite, with EndToEndSetup preparing shop and engine.
 */
#include "e2esetup.h"

#include <QApplication>
#include <QtQuickTest/quicktest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    EndToEndSetup setup;
    return quick_test_main_with_setup(argc, argv, "kavorlent_e2e", nullptr, &setup);
}
