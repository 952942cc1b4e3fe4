#include <QApplication>
#include <gtest/gtest.h>

// gtest_discover_tests lists the tests without the test environment, so the
// offscreen platform is chosen here when nothing else was asked for.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
