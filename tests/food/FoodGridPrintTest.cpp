// The grid print of the whole shipped food table, as 食物基本信息维护 prints it.
#include "FoodFixture.h"

#include "data/Csv.h"
#include "data/NumberText.h"
#include "food/PinyinTable.h"
#include "food/TmainenanceFrm.h"
#include "output/GridPrinter.h"
#include "output/ListGrid.h"
#include "output/RowsModel.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {

// Every food of the shipped tables, with its initials, as the first start stores them.
void LoadShippedFoods(Database &db)
{
    // The pinyin table must be loaded before convert can build the initials stored in Spell.
    PinyinTable::instance().load(programDir());
    // All inserts run in one transaction, which is committed only after both files are loaded.
    Transaction tx(db);
    for (const char *file : {"food_composition.csv", "food_supplement.csv"}) {
        // The CSV header names FoodNutrition columns directly and is used as the column list of
        // the insert.
        const CsvTable t = ReadCsvFile(QDir(QStringLiteral(NUT_SOURCE_DIR "/reference")).filePath(QString::fromUtf8(file)));
        const int name = t.column(QStringLiteral("foodname"));
        // One placeholder per CSV column plus one for Spell; a 3-column header gives "?,?,?,?".
        QStringList marks(t.header.size() + 1, QStringLiteral("?"));
        Statement insert = db.prepare(QStringLiteral("insert into FoodNutrition (%1, Spell) values (%2)")
                                          .arg(t.header.join(u','), marks.join(u',')));
        // The statement is prepared once per file and reset before each row. Bind positions start
        // at 1, hence i + 1.
        for (const QStringList &row : t.rows) {
            insert.reset();
            for (int i = 0; i < row.size(); ++i)
                insert.bind(i + 1, row.at(i).isEmpty() ? QVariant() : QVariant(row.at(i)));
            // Spell takes the position after the last CSV column and holds the initials of the
            // row's foodname.
            insert.bind(int(row.size()) + 1, PinyinTable::instance().convert(row.at(name), 30));
            insert.step();
        }
    }
    tx.commit();
}

// Returns the first table frame directly under the root frame, or nullptr when the document has
// none.
QTextTable *TableOf(QTextDocument &doc)
{
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    return nullptr;
}

TEST(FoodGridPrint, EveryNumberOfEveryFoodPrintsOnOneLineInsideThePage)
{
    FakeContext fake{programDir()};
    TempDatabase t;
    LoadShippedFoods(t.db());
    TmainenanceFrm w;
    w.show();
    ASSERT_GT(w.model()->rowCount(), 1800);

    // A fixed print time keeps the document's content the same on every run.
    const auto doc = GridPrinter::document(*w.grid(), QDateTime(QDate(2026, 3, 7), QTime(9, 5, 41)));
    // Asking for the page count forces a full layout, which the geometry and line counts below
    // depend on.
    const int pages = doc->pageCount();  // lays out every page
    EXPECT_GT(pages, 30);
    QTextTable *table = TableOf(*doc);
    ASSERT_NE(table, nullptr);
    // The table has two rows more than the model, so food rows start at row 2 as the loop below
    // assumes.
    ASSERT_EQ(table->rows(), w.model()->rowCount() + 2);

    // The last column keeps inside the page's right margin.
    const QTextBlock last = table->cellAt(1, table->columns() - 1).firstCursorPosition().block();
    // The usable right edge is the page width minus the root frame's right margin.
    const qreal rightEdge = doc->pageSize().width() - doc->rootFrame()->frameFormat().rightMargin();
    EXPECT_LE(doc->documentLayout()->blockBoundingRect(last).right(), rightEdge);

    int numbers = 0;
    QStringList broken;
    // Cells whose text is not a number are skipped. Each numeric cell must lay out on exactly one
    // line, and any that wraps is recorded with its row and column.
    for (int r = 2; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextBlock block = table->cellAt(r, c).firstCursorPosition().block();
            if (!ParseNumber(block.text()))
                continue;
            ++numbers;
            if (block.layout()->lineCount() != 1)
                broken << QStringLiteral("%1 row %2 column %3").arg(block.text()).arg(r).arg(c);
        }
    EXPECT_GT(numbers, 30000);
    // Only the first ten wrapped cells are printed on failure, to keep the report short.
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(u'\n').toStdString();
    // The widest values of the table, named in complaints, are there and whole.
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("8787.00")));
}

}  // namespace
