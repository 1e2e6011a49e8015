// The history dataset's pending record: edit and insert, post on a move,
// cancel and close; the data source links of controls; the history grid and
// the journal memo on the dataset.

#include "platform/data/FDQuery.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBGridEh.h"
#include "support/DataTestSupport.h"
#include "support/ScopedDialogResponder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Opens the history query on the base fixture's connection and records, in order, every data event
// the source passes on. The base SetUp runs first, so the connection exists before it is used.
class HistoryDataset : public HistoryTableTest {
protected:
    void SetUp() override
    {
        HistoryTableTest::SetUp();
        history.SetConnection(&connection);
        history.SetSQL("SELECT * FROM vcount");
        source.SetDataSet(&history);
        // Tests clear events before the step they check and then compare the whole sequence.
        source.Subscribe([this](TDataEvent event) { events.push_back(event); });
    }

    // Rows 1 to count, journal "j<n>", one journal of 3000 characters.
    void InsertRows(int count)
    {
        // All inserts run in one transaction, so the rows become visible together at COMMIT. Row 2
        // gets a 3000-character journal, and every other row gets "j" plus its number.
        SqliteProbe probe(Path());
        probe.Exec("BEGIN");
        for (int i = 1; i <= count; ++i)
            probe.Exec(QString("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM2) VALUES "
                               "('2024-05-17 10:00:00.000', %1, '%2')")
                           .arg(i)
                           .arg(i == 2 ? QString(3000, 'x') : "j" + QString::number(i))
                           .toUtf8()
                           .constData());
        probe.Exec("COMMIT");
    }

    // Reads the stored journals through a separate connection, so they show what was actually
    // written and not what the dataset holds.
    QStringList Journals() { return SqliteProbe(Path()).Column("SELECT VC_REM2 FROM vcount"); }
    QString Journal() { return history.FieldByName("VC_REM2")->AsString(); }

    TFDQuery history{nullptr};
    TDataSource source{nullptr};
    std::vector<TDataEvent> events;
};

using E = TDataEvent;

} // namespace

TEST_F(HistoryDataset, AnEditIsWrittenWhenAnotherRecordBecomesCurrent)
{
    InsertRows(3);
    history.Open();
    EXPECT_EQ(history.State(), TDataSetState::dsBrowse);
    // In browse mode a field refuses a new value.
    EXPECT_EQ(ErrorOf([&] { history.FieldByName("VC_REM2")->SetAsString("x"); }),
              "Dataset not in edit or insert mode");

    history.Next();
    history.Edit();
    EXPECT_EQ(history.State(), TDataSetState::dsEdit);
    EXPECT_EQ(Journal(), QString(3000, 'x')); // the deferred journal of the pending copy
    history.FieldByName("VC_REM2")->SetAsString("edited\r\n");
    EXPECT_EQ(Journal(), "edited\r\n");
    history.FieldByName("VC_REM2")->SetAsString("edited twice\r\n");
    // Record 2 is already current, so the pending edit stays unwritten and the file still holds
    // the old journal.
    history.SetRecNo(2);
    EXPECT_EQ(Journals(), QStringList({"j1", QString(3000, 'x'), "j3"}));

    events.clear();
    // Moving to another record posts the pending edit first.
    history.Next();
    EXPECT_EQ(history.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Journals(), QStringList({"j1", "edited twice\r\n", "j3"}));
    // Only the changed journal is written. The date of row 2 keeps its stored value.
    EXPECT_EQ(SqliteProbe(Path()).Text("SELECT VC_DATE FROM vcount WHERE VC_ID=2"),
              "2024-05-17 10:00:00.000");
    // Posting reports the update first, then the record change, then the scroll to the new record.
    EXPECT_EQ(events, std::vector<E>({E::deUpdateRecord, E::deRecordChange, E::deDataSetScroll}));
    history.MoveBy(-1);
    EXPECT_EQ(Journal(), "edited twice\r\n");

    // An edit without a change writes nothing.
    history.Edit();
    // Another connection changes row 2 while an edit is open on it but nothing has been typed.
    SqliteProbe(Path()).Exec("UPDATE vcount SET VC_REM2='other' WHERE VC_ID=2");
    history.Next();
    // The unchanged edit wrote nothing, so the other connection's value survives.
    EXPECT_EQ(Journals(), QStringList({"j1", "other", "j3"}));
}

TEST_F(HistoryDataset, CancelAndCloseDropThePendingRecord)
{
    InsertRows(2);
    history.Open();
    history.Edit();
    history.FieldByName("VC_REM2")->SetAsString("dropped");
    events.clear();
    history.Cancel();
    EXPECT_EQ(history.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Journal(), "j1");
    // Cancel restores the stored journal and reports one record change.
    EXPECT_EQ(events, std::vector<E>({E::deRecordChange}));
    history.Cancel(); // nothing pending: nothing happens
    EXPECT_EQ(events.size(), 1u);

    history.Edit();
    history.FieldByName("VC_REM2")->SetAsString("dropped");
    // Close discards the pending edit without writing it, which the reopened data below confirms.
    history.Close();
    EXPECT_EQ(history.State(), TDataSetState::dsInactive);
    history.Open();
    history.Last();
    EXPECT_EQ(Journals(), QStringList({"j1", QString(3000, 'x')}));
}

TEST_F(HistoryDataset, EditingAnEmptyHistoryInsertsARecord)
{
    history.Open();
    history.Edit();
    // With no rows, Edit starts an insert. The dataset still counts as empty until the insert is
    // posted.
    EXPECT_EQ(history.State(), TDataSetState::dsInsert);
    EXPECT_TRUE(history.IsEmpty());
    history.FieldByName("VC_REM2")->SetAsString("typed");
    EXPECT_EQ(Journal(), "typed");
    history.Close();
    // Closing drops the pending insert, so nothing reaches the table.
    EXPECT_TRUE(Journals().isEmpty());

    history.Open();
    history.Edit();
    history.FieldByName("VC_REM2")->SetAsString("typed");
    history.Post();
    EXPECT_EQ(Journals(), QStringList({"typed"}));
    EXPECT_EQ(history.RecordCount(), 1);
    EXPECT_EQ(history.FieldByName("VC_ID")->AsInteger(), 1);
    // The posted row gets key 1, and the field that was never set stays null.
    EXPECT_TRUE(history.FieldByName("VC_VALUE")->Value().isNull());
    EXPECT_EQ(events.back(), E::deDataSetChange);
}

TEST_F(HistoryDataset, AFailedWriteKeepsTheRecordPendingAndCurrent)
{
    InsertRows(2);
    history.Open();
    history.Edit();
    history.FieldByName("VC_REM2")->SetAsString("kept");
    {
        SqliteProbe other(Path());
        // An exclusive transaction on another connection makes the posting write fail.
        other.Exec("BEGIN EXCLUSIVE");
        EXPECT_EQ(ErrorOf([&] { history.Next(); }),
                  "[FireDAC][Phys][SQLite] ERROR: database is locked");
        // After the failed post the record is still current and still being edited, so the typed
        // value can be posted again.
        EXPECT_EQ(history.RecNo(), 1);
        EXPECT_EQ(history.State(), TDataSetState::dsEdit);
        // Deletes the edited row and releases the lock in a single Exec call.
        other.Exec("DELETE FROM vcount WHERE VC_ID=1; COMMIT");
    }
    // The retry reaches the table but finds the row gone.
    EXPECT_EQ(ErrorOf([&] { history.Next(); }), "The record to update no longer exists");
    history.Cancel();
    // After Cancel the move succeeds. Record 2 is still in the fetched rows even though row 1 was
    // deleted.
    history.Next();
    EXPECT_EQ(history.RecNo(), 2);
}

TEST_F(HistoryDataset, OnlyKeyedRecordsCanBeWritten)
{
    InsertRows(2);
    SqliteProbe(Path()).Exec(
        "CREATE TABLE other (id integer PRIMARY KEY, VC_REM2 text); INSERT INTO other VALUES "
        "(1, 'a'), (2, 'b');");
    // In each statement, VC_REM2 or VC_ID cannot be traced to a single row of vcount by its key:
    // swapped keys, cross joins, another table, a computed column, or a subquery.
    const char* const unkeyed[] = {
        "SELECT b.VC_ID, a.VC_REM2 FROM vcount a JOIN vcount b ON b.VC_ID = 3 - a.VC_ID",
        "SELECT a.VC_ID, b.VC_REM2 FROM vcount a, vcount b",
        "SELECT vcount.* FROM vcount, other",
        "SELECT VC_ID, VC_REM2 || '' AS VC_REM2 FROM vcount",
        "SELECT id AS VC_ID, VC_REM2 FROM other",
        "SELECT VC_ID, (SELECT VC_REM2 FROM other WHERE id = 3 - VC_ID) AS VC_REM2 FROM vcount",
    };
    for (const char* sql : unkeyed) {
        SCOPED_TRACE(sql);
        history.SetSQL(sql);
        history.Open();
        history.Edit();
        history.FieldByName("VC_REM2")->SetAsString("wrong row");
        EXPECT_EQ(ErrorOf([&] { history.Next(); }), "The dataset cannot be modified");
        // Closing before the next SetSQL discards the failed pending edit.
        history.Close();
    }
    // None of the statements changed a stored journal.
    EXPECT_EQ(Journals(), QStringList({"j1", QString(3000, 'x')}));
}

// A statement that orders or limits its rows itself keeps its order and
// its count: its rows are not continued by key.
TEST_F(HistoryDataset, RowsOrderedOrLimitedByTheStatementKeepItsOrder)
{
    InsertRows(3);
    const struct {
        const char* sql;
        std::vector<qint64> keys;
    } cases[] = {
        {"SELECT * FROM vcount ORDER BY VC_ID DESC", {3, 2, 1}},
        {"SELECT * FROM vcount ORDER BY VC_VALUE DESC LIMIT 2", {3, 2}},
        {"SELECT * FROM vcount LIMIT 1 OFFSET 1", {2}},
        {"SELECT * FROM vcount /* ORDER */ WHERE VC_REM2 <> 'LIMIT'", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        history.SetSQL(c.sql);
        history.Open();
        std::vector<qint64> keys;
        for (; !history.Eof(); history.Next())
            keys.push_back(history.FieldByName("VC_ID")->AsLargeInt());
        EXPECT_EQ(keys, c.keys);
        history.Close();
    }
}

TEST_F(HistoryDataset, AControlsLinkFollowsItsDataSource)
{
    std::vector<TDataEvent> seen;
    // Owned through unique_ptr so that the link can be destroyed in the middle of the test.
    auto link = std::make_unique<TDataSourceLink>([&](TDataEvent event) { seen.push_back(event); });
    *link = &source;
    EXPECT_EQ(link->DataSet(), &history);
    history.Open();
    // Opening the dataset reaches the link as two dataset-change events.
    EXPECT_EQ(seen, std::vector<E>({E::deDataSetChange, E::deDataSetChange}));
    link.reset(); // unsubscribes
    history.Close();
    // After the link is destroyed, closing the dataset reaches no callback.
    EXPECT_EQ(seen.size(), 2u);

    TDataSourceLink outlives([](TDataEvent) {});
    {
        TDataSource gone(nullptr);
        outlives = &gone;
    }
    // Destroying a source clears any link that still points to it, so the link reads null and does
    // not keep a stale pointer.
    EXPECT_EQ(static_cast<TDataSource*>(outlives), nullptr);
}

TEST_F(HistoryDataset, TheGridShowsTheFetchedRecordsAndTheCurrentOne)
{
    InsertRows(120);
    TDBGridEh grid(nullptr);
    for (const char* field : {"VC_ID", "VC_DATE", "VC_VALUE", "VC_NONE"})
        grid.Columns.Add(field);
    grid.DataSource = &source;
    QTableView* view = grid.View();
    view->resize(400, 200);
    view->show();
    history.Open();
    QApplication::processEvents();

    const QAbstractItemModel* model = view->model();
    EXPECT_EQ(history.RecordCount(), 50); // the view asked for no more than it shows
    EXPECT_EQ(model->rowCount(), 50);
    // The date column shows only the date part of the stored value.
    EXPECT_EQ(model->index(0, 1).data(), "5/17/2024"); // a date without its time
    EXPECT_EQ(model->index(1, 2).data(), "2");
    EXPECT_EQ(model->index(1, 3).data(), QVariant());
    EXPECT_EQ(model->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(view->currentIndex().row(), 0);

    history.MoveBy(10);
    EXPECT_EQ(view->currentIndex().row(), 10);
    view->setCurrentIndex(model->index(20, 0));
    // Grid rows count from 0 and RecNo from 1, so row 20 is record 21.
    EXPECT_EQ(history.RecNo(), 21);

    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Scrolling to the bottom fetches another 50 records.
    EXPECT_EQ(history.RecordCount(), 100);
    EXPECT_EQ(model->rowCount(), 100);
    history.Last();
    // Last fetches the remaining 20, for 120 in all.
    EXPECT_EQ(model->rowCount(), 120);
    EXPECT_EQ(view->currentIndex().row(), 119);
    history.Close();
    // Closing the dataset empties the grid's model.
    EXPECT_EQ(model->rowCount(), 0);
}

// Under another process's lock a pending record cannot be written: the row
// stays unselected and the record current. A record without a pending one
// before it becomes current under the lock, its long journal included: the
// values came with its rowset.
TEST_F(HistoryDataset, AGridRowThatCannotBecomeCurrentIsNotSelected)
{
    InsertRows(3);
    TDBGridEh grid(nullptr);
    grid.Columns.Add("VC_ID");
    grid.DataSource = &source;
    const struct {
        bool pending;
        int row; // row 1 holds the long journal
    } cases[] = {{true, 2}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        history.Open();
        if (c.pending) {
            history.Edit();
            history.FieldByName("VC_REM2")->SetAsString("pending");
        }
        SqliteProbe other(Path());
        other.Exec("BEGIN EXCLUSIVE");
        // dialogs.asked lists the messages shown while the responder exists, and it is checked
        // below.
        ScopedDialogResponder dialogs;
        grid.View()->setCurrentIndex(grid.View()->model()->index(c.row, 0));
        QApplication::processEvents();
        // The lock is released before the checks, so the Close at the end of the case is not held
        // up.
        other.Exec("COMMIT");
        if (c.pending) {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            // The error reaches the user as a dialog, with a period after the driver's message.
            EXPECT_EQ(dialogs.asked[0].Text, "[FireDAC][Phys][SQLite] ERROR: database is locked.");
            EXPECT_EQ(history.RecNo(), 1);
            EXPECT_EQ(Journal(), "pending");
            // The grid returns to the row of the record that stayed current.
            EXPECT_EQ(grid.View()->currentIndex().row(), 0);
        } else {
            EXPECT_TRUE(dialogs.asked.empty());
            EXPECT_EQ(history.RecNo(), 2);
            // The long journal of row 1 is readable under the lock, so it came with the fetched
            // rows.
            EXPECT_EQ(Journal(), QString(3000, 'x'));
            EXPECT_EQ(grid.View()->currentIndex().row(), 1);
        }
        // Closing discards any pending edit, so the next case opens fresh.
        history.Close();
    }
}

TEST_F(HistoryDataset, TheMemoShowsTheCurrentJournalAndTypingEditsIt)
{
    InsertRows(2);
    TDBAdvMemo memo(nullptr);
    memo.DataSource = &source;
    memo.DataField = "VC_REM2";
    QPlainTextEdit* editor = memo.Editor();
    history.Open();
    // The memo's text ends each line with CRLF, including the last.
    EXPECT_EQ(memo.Lines.Text(), "j1\r\n");

    // Lines the program appends stay in the memo only.
    memo.Lines.Add("appended");
    // Lines added by the program leave the dataset in browse mode.
    EXPECT_EQ(history.State(), TDataSetState::dsBrowse);
    history.Next();
    EXPECT_EQ(memo.Lines.Text(), QString(3000, 'x') + "\r\n");
    history.MoveBy(-1);
    // Back on record 1 the memo shows the stored journal again, so the appended line was lost on
    // the move.
    EXPECT_EQ(memo.Lines.Text(), "j1\r\n");

    // Typing edits the record; moving on writes the memo's text.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "t");
    // The first keystroke into the editor puts the dataset into edit mode.
    EXPECT_EQ(history.State(), TDataSetState::dsEdit);
    memo.Lines.Add("added"); // goes with the typed text
    history.Next();
    // The written journal is the memo's whole text: j1, the typed line and the added line, each
    // ending in CRLF.
    EXPECT_EQ(Journals(), QStringList({"j1\r\nt\r\nadded\r\n", QString(3000, 'x')}));
    EXPECT_EQ(memo.Lines.Text(), QString(3000, 'x') + "\r\n");

    // Cancelling shows the stored journal again.
    QTest::keyClicks(editor, "t");
    history.Cancel();
    EXPECT_EQ(memo.Lines.Text(), QString(3000, 'x') + "\r\n");
    history.Close();
    // Closing the dataset empties the memo.
    EXPECT_EQ(memo.Lines.Count(), 0);
    QTest::keyClicks(editor, "t"); // no open dataset: nothing to edit
    EXPECT_EQ(history.State(), TDataSetState::dsInactive);
}

TEST_F(HistoryDataset, TypingIntoTheMemoOfAnEmptyHistoryInsertsUntilClosed)
{
    TDBAdvMemo memo(nullptr);
    memo.DataSource = &source;
    memo.DataField = "VC_REM2";
    history.Open();
    QTest::keyClicks(memo.Editor(), "t");
    // With no rows, typing starts an insert, just as Edit does.
    EXPECT_EQ(history.State(), TDataSetState::dsInsert);
    EXPECT_EQ(memo.Lines.Text(), "t\r\n");
    history.Close();
    EXPECT_TRUE(Journals().isEmpty());
}
