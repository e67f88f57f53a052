// kelvarin-decode, the build step that turns the committed tiles and cards into the forms
// the program embeds: it writes every form from the real pictures, and on a picture it
// cannot store exactly it fails, names the file and writes nothing.

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Copies the committed tiles and cards into `target`.
bool copyAssets(const QDir& source, const QDir& target)
{
    // Only these two folders, and only the *.jpg files directly inside them, are copied, and
    // mkpath creates each one under target first; any failure stops the copy and returns false.
    for (const QString& folder : {QStringLiteral("tiles"), QStringLiteral("cards")}) {
        if (!target.mkpath(folder))
            return false;
        const QDir from(source.filePath(folder));
        // QFile::copy does not overwrite an existing file, so the target is expected to be a fresh
        // folder, such as a new temporary directory.
        for (const QString& name : from.entryList({QStringLiteral("*.jpg")}, QDir::Files))
            if (!QFile::copy(from.filePath(name), target.filePath(folder + u'/' + name)))
                return false;
    }
    return true;
}

bool writeJpeg(const QString& path, const QImage& image)
{
    // Any file already at the path, usually the copied asset, is removed first; the removal's
    // result is not checked, and only the writer's result is returned.
    QFile::remove(path);
    QImageWriter writer(path, "jpeg");
    return writer.write(image);
}

QImage filled(QSize size, QImage::Format format)
{
    QImage image(size, format);
    // One flat colour everywhere, so only the size and pixel format chosen by each row matter.
    image.fill(QColor(200, 120, 40));
    return image;
}

} // namespace

class tst_DecodeTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesEveryForm();
    void refusesAPictureItCannotStore_data();
    void refusesAPictureItCannotStore();

private:
    // Runs the tool on `assets` into `output`; its exit code and error output.
    int run(const QString& assets, const QString& output, QString* errors = nullptr);

    // Path to the tool, taken from KELVARIN_DECODE in initTestCase.
    QString m_tool;
    // The source tree's assets folder, holding the committed tiles and cards folders.
    QDir m_assets;
};

void tst_DecodeTool::initTestCase()
{
    m_tool = qEnvironmentVariable("KELVARIN_DECODE");
    QVERIFY2(QFileInfo(m_tool).isExecutable(), "KELVARIN_DECODE must name kelvarin-decode (ctest sets it)");
    m_assets = QDir(qEnvironmentVariable("KELVARIN_SOURCE_DIR") + QStringLiteral("/assets"));
    QVERIFY2(m_assets.exists(QStringLiteral("cards")), "KELVARIN_SOURCE_DIR must name the source tree");
}

// The tool takes the assets folder and then the output folder as its two arguments. After 120 s it
// is killed and -1 returned, and a crash also gives -1, so neither can pass for an exit code of 0
// or 1.
int tst_DecodeTool::run(const QString& assets, const QString& output, QString* errors)
{
    QProcess tool;
    tool.start(m_tool, {assets, output});
    if (!tool.waitForFinished(120000)) {
        tool.kill();
        tool.waitForFinished(5000);
        qWarning("kelvarin-decode did not end within 120 s");
        return -1;
    }
    // Standard error is read only when asked for, and only after the process has ended.
    if (errors)
        *errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void tst_DecodeTool::writesEveryForm()
{
    QTemporaryDir output;
    QVERIFY(output.isValid());
    QCOMPARE(run(m_assets.path(), output.path()), 0);
    // Names relative to the output folder: two tile forms plus a 1x and a 2x form for each of 9
    // verses, 20 in all.
    QStringList expected = {QStringLiteral("Tiles1x.cpp"), QStringLiteral("stored/tiles@2x")};
    for (int verse = 0; verse < 9; ++verse)
        expected << QStringLiteral("stored/cards/verse-%1").arg(verse)
                 << QStringLiteral("stored/cards/verse-%1@2x").arg(verse);
    for (const QString& name : expected)
        QVERIFY2(QFileInfo(QDir(output.path()).filePath(name)).size() > 0, qPrintable(name));
    // The 1x tiles: the 97 different ones, 35 x 35 RGB32 pixels each, and the literal's
    // terminating zero; a place for each of the 225 cells.
    QFile tiles(QDir(output.path()).filePath(QStringLiteral("Tiles1x.cpp")));
    QVERIFY(tiles.open(QIODevice::ReadOnly));
    const QByteArray source = tiles.readAll();
    // The size is the tiles' bytes plus one: 97 tiles x 35 x 35 pixels x 4 bytes per RGB32 pixel
    // is 475300, and the terminating zero makes 475301.
    QVERIFY(source.contains("tiles1xCount = 97;"));
    QVERIFY(source.contains("tiles1x[475301]"));
    QVERIFY(source.contains("tileOfCell1x[225]"));
}

void tst_DecodeTool::refusesAPictureItCannotStore_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<std::function<bool(const QString&)>>("spoil");
    QTest::addColumn<QString>("reason");

    // A card rewritten as a one-channel greyscale JPEG; the tool's error must mention 4:2:0.
    QTest::newRow("grey card") << QStringLiteral("cards/verse-4.jpg")
                               << std::function<bool(const QString&)>([](const QString& path) {
                                      return writeJpeg(path, filled({393, 114}, QImage::Format_Grayscale8));
                                  })
                               << QStringLiteral("4:2:0");
    // 70 x 71, one row more than the 70 x 70 a 2x tile must be.
    QTest::newRow("2x tile of the wrong size")
        << QStringLiteral("tiles/tile-100@2x.jpg")
        << std::function<bool(const QString&)>([](const QString& path) {
               return writeJpeg(path, filled({70, 71}, QImage::Format_RGB32));
           })
        << QStringLiteral("not 70 x 70");
    // The file exists but holds bytes that are not an image.
    QTest::newRow("broken 1x tile") << QStringLiteral("tiles/tile-007.jpg")
                                    << std::function<bool(const QString&)>([](const QString& path) {
                                           QFile file(path);
                                           return file.open(QIODevice::WriteOnly) &&
                                                  file.write("not a JPEG") > 0;
                                       })
                                    << QStringLiteral("cannot read");
    // A card that is missing fails with the same "cannot read" as a broken one.
    QTest::newRow("missing card") << QStringLiteral("cards/verse-8@2x.jpg")
                                  << std::function<bool(const QString&)>(
                                         [](const QString& path) { return QFile::remove(path); })
                                  << QStringLiteral("cannot read");
}

// Each row spoils its own fresh copy, so the committed assets and the other rows stay untouched.
void tst_DecodeTool::refusesAPictureItCannotStore()
{
    QFETCH(QString, file);
    QFETCH(std::function<bool(const QString&)>, spoil);
    QFETCH(QString, reason);

    QTemporaryDir assets;
    QTemporaryDir output;
    QVERIFY(assets.isValid() && output.isValid());
    QVERIFY(copyAssets(m_assets, QDir(assets.path())));
    // spoil returns false when the damage could not be made, which fails the row here rather than
    // blaming the tool.
    QVERIFY(spoil(QDir(assets.path()).filePath(file)));

    QString errors;
    // Exactly 1: a timeout or crash makes run() return -1 and fails the row.
    QCOMPARE(run(assets.path(), output.path(), &errors), 1);
    QVERIFY2(errors.contains(file) && errors.contains(reason), qPrintable(errors));
    // One bad picture must leave the whole output folder empty, not just its own form unwritten.
    QVERIFY2(QDir(output.path()).isEmpty(), "a form was written all the same");
}

QTEST_MAIN(tst_DecodeTool)
#include "tst_decodetool.moc"
