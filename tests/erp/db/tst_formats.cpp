// What the stand-in keeps in its tables in a library's format: the role
// passwords' PBKDF2 digests and the companies' BMP logos. Both must stay
// byte for byte what databases made before hold.

#include "erp/db/bitmap.h"
#include "erp/db/password.h"

#include <QCryptographicHash>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using erp::db::PasswordDigest;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(RoleDigest, MatchesKnownPbkdf2Sha256Vectors)
{
    const struct {
        const char *password;
        QByteArray salt;
        int iterations;
        const char *hash;
    } cases[] = {
        // RFC 7914, section 11 (the first 32 bytes).
        {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
        // The demo's role password with a fixed salt and the stored iteration count.
        {"ORBEKFIN2024MOVIMENTOCONTAS01", hex("000102030405060708090a0b0c0d0e0f"), 20000,
         "0db3e0bdad30bfed1c3fd857cff3a160dcc05845b6c4ae0b8cee3d88db19dbd3"},
        // Non-ASCII text is digested as UTF-8.
        {"Senha çã", "NaCl-salt-16byte", 20000, "461995c8c4f0f8630a6be1d5506823592eea864e43978e35d861fbc0bbc453b1"},
    };
    for (const auto &c : cases) {
        const QString password = QString::fromUtf8(c.password);
        const PasswordDigest digest = erp::db::digestPassword(password, c.salt, c.iterations);
        EXPECT_EQ(digest.hash.toHex(), QByteArray(c.hash)) << c.password;
        PasswordDigest stored{QStringLiteral("PBKDF2-SHA256"), c.iterations, c.salt, hex(c.hash)};
        EXPECT_TRUE(erp::db::matches(password, stored)) << c.password;
        EXPECT_FALSE(erp::db::matches(password + u'x', stored)) << c.password;
    }
}

TEST(RoleDigest, RefusesWhatItCannotCheck)
{
    PasswordDigest digest = erp::db::digestPassword(QStringLiteral("ABC123"));
    EXPECT_EQ(digest.salt.size(), 16);
    EXPECT_NE(digest.salt, erp::db::digestPassword(QStringLiteral("ABC123")).salt);
    EXPECT_TRUE(erp::db::matches(QStringLiteral("ABC123"), digest));
    PasswordDigest otherAlgorithm = digest;
    otherAlgorithm.algorithm = QStringLiteral("MD5");
    PasswordDigest noIterations = digest;
    noIterations.iterations = 0;
    PasswordDigest shortHash = digest;
    shortHash.hash.chop(1);
    for (const PasswordDigest &d : {otherAlgorithm, noIterations, shortHash})
        EXPECT_FALSE(erp::db::matches(QStringLiteral("ABC123"), d));
}

TEST(CompanyLogo, IsTheSameWindowsBitmapAsBefore)
{
    // Digests of the bytes the hand-written 24-bit writer produced.
    const struct {
        int width, height;
        std::uint32_t color;
        qsizetype size;
        const char *sha256;
    } cases[] = {
        {96, 48, 0x1F6FB2, 13878, "4003442813bb222ef6e43d226df37f6166640ef479afacf629dbd4f54d027647"},
        {10, 3, 0x804020, 150, "a9d7f843f76b8b47819fda90525620059c8f10ebb91fcf4d35114f369c23c2ac"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = erp::db::logoBitmap(c.width, c.height, c.color);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), QByteArray(c.sha256))
            << c.width << "x" << c.height;
        const QImage read = QImage::fromData(bytes, "BMP");
        ASSERT_EQ(read.size(), QSize(c.width, c.height));
        // The bottom row's stripe starts at the left edge; the band's own colour follows.
        EXPECT_NE(read.pixel(0, c.height - 1) & 0xFFFFFF, c.color);
        EXPECT_EQ(read.pixel(5, c.height - 1) & 0xFFFFFF, c.color);
    }
}

} // namespace
