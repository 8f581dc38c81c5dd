// So may its tests.
#include <QtTest/QTest>
