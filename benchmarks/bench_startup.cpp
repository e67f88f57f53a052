// Benchmarks of what start-up and a consultation cost: building the main window with its
// 225 tiles, and one tile click. Run by hand (not part of ctest):
//   QT_QPA_PLATFORM=offscreen build/benchmarks/bench_startup
// or under valgrind --tool=callgrind with -callgrind for counts that do not depend on load.

#include "app/AppContext.h"
#include "oracle/Oracle.h"
#include "ui/MainWindow.h"

#include <QtTest>

class BenchStartUp : public QObject
{
    Q_OBJECT

private slots:
    void buildMainWindow();
    void consultOneCell();
};

void BenchStartUp::buildMainWindow()
{
    AppContext context;
    QBENCHMARK
    {
        MainWindow window(context);
    }
}

void BenchStartUp::consultOneCell()
{
    AppContext context;
    MainWindow window(context);
    int cell = 0;
    QBENCHMARK
    {
        window.imgSymbols_Click(cell);
        cell = (cell + 1) % 225;
    }
}

QTEST_MAIN(BenchStartUp)
#include "bench_startup.moc"
