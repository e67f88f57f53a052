// What Explorer reads from qz-kelvarin.exe: its version resource and its icon, read back with
// Windows' own functions (version.dll, user32's icon loader) from the built executable.

#include <QDir>
#include <QImage>
#include <QtTest>

#include <qt_windows.h>

namespace {

// Points into the QString's own null-terminated UTF-16 buffer, so the pointer is only good while
// that string lives unchanged. Every caller passes a member or a local that outlives the Windows
// call.
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

} // namespace

class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionResource_data();
    void versionResource();
    void fixedVersion();
    void icon_data();
    void icon();

private:
    // Native path of the executable under test, taken from KELVARIN_EXECUTABLE.
    QString m_executable;
    QString m_version;
    // The whole version block, read once in initTestCase; versionResource and fixedVersion only
    // query it.
    QByteArray m_versionInfo;
};

void tst_Resources::initTestCase()
{
    // Runs once before every other test, so a failed check here stops all of them.
    m_executable = QDir::toNativeSeparators(qEnvironmentVariable("KELVARIN_EXECUTABLE"));
    m_version = qEnvironmentVariable("KELVARIN_VERSION");
    QVERIFY2(QFileInfo::exists(m_executable), "KELVARIN_EXECUTABLE must name the built qz-kelvarin.exe");
    QVERIFY2(!m_version.isEmpty(), "KELVARIN_VERSION must give the project's version");

    // The block's size is asked for first, so the buffer can be sized before it is filled. A size
    // of 0 means the file has no version resource.
    const DWORD size = GetFileVersionInfoSizeW(wide(m_executable), nullptr);
    QVERIFY2(size > 0, "the executable has no version resource");
    m_versionInfo.resize(size);
    QVERIFY(GetFileVersionInfoW(wide(m_executable), 0, size, m_versionInfo.data()));
}

void tst_Resources::versionResource_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("product") << "ProductName"
                             << "QZ Kelvarin";
    QTest::newRow("description") << "FileDescription"
                                 << "QZ Kelvarin";
    QTest::newRow("publisher") << "CompanyName"
                               << "Dunmere Softwares";
    QTest::newRow("file name") << "OriginalFilename"
                               << "qz-kelvarin.exe";
    QTest::newRow("file version") << "FileVersion"
                                  << "<version>";
    QTest::newRow("product version") << "ProductVersion"
                                     << "<version>";
}

void tst_Resources::versionResource()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // The "<version>" rows expect the project's version exactly. For example, with
    // KELVARIN_VERSION "2.3" the FileVersion string must read "2.3".
    value.replace(QStringLiteral("<version>"), m_version);

    // US English, Unicode: the one language the resource declares.
    void* text = nullptr;
    UINT length = 0;
    const QString path = QStringLiteral("\\StringFileInfo\\040904B0\\") + name;
    QVERIFY2(VerQueryValueW(m_versionInfo.constData(), wide(path), &text, &length) && length > 0,
             qPrintable(path));
    // Reads up to the string's terminating zero, so any text after it would not be compared.
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t*>(text)), value);

    void* translation = nullptr;
    QVERIFY(VerQueryValueW(m_versionInfo.constData(), L"\\VarFileInfo\\Translation", &translation, &length));
    // Four bytes are exactly one language and code page pair, so no second translation may be
    // declared.
    QCOMPARE(length, UINT(4));
    QCOMPARE(static_cast<const WORD*>(translation)[0], WORD(0x0409));
    QCOMPARE(static_cast<const WORD*>(translation)[1], WORD(1200));
}

void tst_Resources::fixedVersion()
{
    void* data = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(m_versionInfo.constData(), L"\\", &data, &length));
    QCOMPARE(length, UINT(sizeof(VS_FIXEDFILEINFO)));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
    QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
    const QStringList parts = m_version.split(u'.');
    // A missing part reads as 0. For example, "2.3" must give 0x00020003 in the high words, while
    // "5" gives 0x00050000.
    const DWORD major = parts.value(0).toUInt();
    const DWORD minor = parts.value(1).toUInt();
    QCOMPARE(fixed->dwFileVersionMS, (major << 16) | minor);
    // Parts after the second are not compared, and the low words must be zero.
    QCOMPARE(fixed->dwFileVersionLS, DWORD(0));
    QCOMPARE(fixed->dwProductVersionMS, (major << 16) | minor);
    QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
    QCOMPARE(fixed->dwFileFlags & fixed->dwFileFlagsMask, DWORD(0)); // no debug or pre-release build
}

void tst_Resources::icon_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

void tst_Resources::icon()
{
    QFETCH(int, size);

    // The icon as Windows draws it for the program file and its shortcuts: the first icon
    // group of the executable, in the size asked for.
    const HMODULE module = LoadLibraryExW(wide(m_executable), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(module);
    // The icon comes from group 1 at the asked size. If Windows has to scale another entry because
    // that size is missing, the pixel comparison below fails.
    const auto icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    // The module can go before the icon is used: without LR_SHARED the icon is an object of its
    // own, destroyed after it has been copied into a QImage.
    FreeLibrary(module);
    QVERIFY2(icon, "no icon group 1 in the executable");
    const QImage loaded = QImage::fromHICON(icon).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    DestroyIcon(icon);

    // The expected picture for each size is the committed PNG of that size, for example
    // assets/icons/48.png.
    const QString png = QDir(qEnvironmentVariable("KELVARIN_SOURCE_DIR"))
                            .filePath(QStringLiteral("assets/icons/%1.png").arg(size));
    const QImage expected = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(!expected.isNull(), qPrintable(png));
    QCOMPARE(loaded.size(), expected.size());
    // The same picture, compared premultiplied as Windows draws it: a colour may differ by
    // one step where the alpha was applied.
    int worst = 0;
    // Records the largest difference in any channel of any pixel, so one pixel off by 2 fails the
    // whole size.
    for (int y = 0; y < size; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(loaded.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < size; ++x)
            worst = std::max({worst, std::abs(qAlpha(a[x]) - qAlpha(b[x])), std::abs(qRed(a[x]) - qRed(b[x])),
                              std::abs(qGreen(a[x]) - qGreen(b[x])), std::abs(qBlue(a[x]) - qBlue(b[x]))});
    }
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a colour differs by %1").arg(worst)));
}

QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
