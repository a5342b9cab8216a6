#include "trial/tform8.h"

#include <QTest>

class TForm8Test : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TForm8Test)
#include "tst_tform8.moc"
