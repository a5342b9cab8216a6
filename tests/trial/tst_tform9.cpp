#include "trial/tform9.h"

#include <QTest>

class TForm9Test : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TForm9Test)
#include "tst_tform9.moc"
