// The history grid's columns and titles, and the journal memo's lines.

#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBGridEh.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>
#include <gtest/gtest.h>

TEST(HistoryGrid, ColumnsMoveResizeAndHide)
{
    TDBGridEh grid(nullptr);
    for (const char* field : {"VC_ID", "VC_DATE", "VC_VALUE"})
        grid.Columns.Add(field).Title.SetCaption(QString(field).toLower());
    ASSERT_EQ(grid.Columns.Count(), 3);
    EXPECT_EQ(grid.View()->model()->headerData(1, Qt::Horizontal).toString(), "vc_date");

    // Moving the third column to the front shifts the other two one place to the right.
    grid.Columns[2].SetIndex(0);
    EXPECT_EQ(grid.Columns[0].FieldName, "VC_VALUE");
    EXPECT_EQ(grid.Columns[1].FieldName, "VC_ID");
    EXPECT_EQ(grid.Columns.FindByField("VC_ID")->Index(), 1);

    TColumnEh& date = *grid.Columns.FindByField("VC_DATE");
    date.SetWidth(120);
    EXPECT_EQ(date.Width(), 120);
    date.SetVisible(false);
    EXPECT_FALSE(date.Visible());
    // A hidden column keeps its width.
    EXPECT_EQ(date.Width(), 120);
    date.SetWidth(90);
    date.SetVisible(true);
    // A width set while the column is hidden takes effect when it is shown again.
    EXPECT_EQ(grid.TitleRow()->sectionSize(1), 90);
    EXPECT_EQ(grid.Columns.FindByField("vc_nom"), nullptr);
}

TEST(JournalMemo, LinesAndText)
{
    TDBAdvMemo memo(nullptr);
    EXPECT_EQ(memo.Lines.Count(), 0);
    EXPECT_EQ(memo.Lines.Text(), "");
    memo.Lines.Add("first  ");
    memo.Lines.Add("");
    memo.Lines.Add("third");
    EXPECT_EQ(memo.Lines.Count(), 3);
    EXPECT_EQ(memo.Lines[0], "first  ");
    EXPECT_EQ(memo.Lines.Text(), "first  \r\n\r\nthird\r\n");

    // CRLF, LF and a lone CR each end a line, and Text always writes CRLF after every line.
    memo.Lines.SetText("a\r\nb\nc\r");
    EXPECT_EQ(memo.Lines.Count(), 3);
    EXPECT_EQ(memo.Lines.Text(), "a\r\nb\r\nc\r\n");
    // Traced: a CR followed by CRLF, and an LF followed by a CR, each give two breaks. The result
    // is six lines: a, empty, b, empty, c, empty.
    memo.Lines.SetText("a\r\r\nb\n\rc\r\n\r\n");
    EXPECT_EQ(memo.Lines.Text(), "a\r\n\r\nb\r\n\r\nc\r\n\r\n");
    // A line break typed at the end starts no line of its own.
    memo.Editor()->setPlainText("a\nb\n");
    // Only two lines are counted.
    EXPECT_EQ(memo.Lines.Count(), 2);
    memo.Lines.Add("c");
    EXPECT_EQ(memo.Lines.Text(), "a\r\nb\r\nc\r\n");
    memo.Lines.SetText("");
    EXPECT_EQ(memo.Lines.Count(), 0);
}

TEST(HistoryGrid, TitlesKeepTheirLeftAlignmentForRightToLeftTexts)
{
    TDBGridEh grid(nullptr);
    grid.Columns.Add("VC_ID").Title.SetCaption(QString::fromUtf16(u"\u0631\u062F\u06CC\u0641"));
    const Qt::Alignment alignment = grid.TitleRow()->defaultAlignment();
    // AlignAbsolute keeps the left alignment from being mirrored when a caption is right-to-left.
    EXPECT_TRUE(alignment & Qt::AlignAbsolute);
    EXPECT_TRUE(alignment & Qt::AlignLeft);
}

// Persian lines run left to right as the others do, and Tab leaves the memo
// instead of typing a tab.
TEST(JournalMemo, LinesRunLeftToRightAndTabLeavesIt)
{
    TDBAdvMemo memo(nullptr);
    memo.Lines.Add(QString::fromUtf16(u"\u0630\u062E\u06CC\u0631\u0647 \u0634\u062F:"));
    memo.Lines.Add("    >  2 x  100");
    QPlainTextEdit* editor = memo.Editor();
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.textDirection(), Qt::LeftToRight) << block.text().toStdString();
    // With tabChangesFocus set, the Tab key moves focus out of the memo.
    EXPECT_TRUE(editor->tabChangesFocus());
}
