// The history grid's layout in the registry: saved when the main window
// closes, restored at the next start (order, widths, visibility; not the
// row height), and left alone by a run that ends without closing.

#include "support/MainWindowFixture.h"

#include "platform/registry/Registry.h"
#include "platform/vcl/DBGridEh.h"

#include <QHeaderView>
#include <QTableView>

namespace {

const QString Section = "\\Software\\Zentavo\\GData\\TForm62DBGridEh1";

class GridLayout : public StartedMainWindow {
protected:
    static UnicodeString Stored(const UnicodeString& name)
    {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(Section))
            return "(no key)";
        return registry.ValueExists(name) ? registry.ReadString(name) : "(none)";
    }
    static void Store(const UnicodeString& name, const UnicodeString& value)
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Section, true));
        registry.WriteString(name, value);
    }

    // The columns as "field:width" in their order, hidden ones in brackets.
    QStringList Layout() const
    {
        QStringList columns;
        for (int i = 0; i < form->DBGridEh1->Columns.Count(); ++i) {
            const TColumnEh& column = form->DBGridEh1->Columns[i];
            const QString text = column.FieldName + ":" + QString::number(column.Width());
            columns << (column.Visible() ? text : "[" + text + "]");
        }
        return columns;
    }
    int RowHeight() const
    {
        return form->DBGridEh1->View()->verticalHeader()->defaultSectionSize();
    }
};

} // namespace

TEST_F(GridLayout, IsSavedOnCloseAndRestoredAtTheNextStart)
{
    TDBGridEh* grid = form->DBGridEh1;
    grid->Columns.FindByField("VC_REM")->SetWidth(250);
    grid->Columns.FindByField("VC_NOM")->SetIndex(0);
    grid->Columns.FindByField("VC_VALUE")->SetVisible(false);
    Store("DBGridEh1.OLD", "9,9,0,1,0,7,0,0,1");
    const QStringList layout = Layout();
    ASSERT_EQ(layout,
              QStringList({"VC_NOM:84", "VC_ID:44", "VC_DATE:84", "[VC_VALUE:96]", "VC_REM:250"}));
    const int rowHeight = RowHeight();

    form->Close();
    EXPECT_EQ(Stored("DBGridEh1.VC_NOM"), "0,84,0,1,0,7,0,0,1");
    EXPECT_EQ(Stored("DBGridEh1.VC_VALUE"), "3,96,0,0,0,7,0,0,1");
    EXPECT_EQ(Stored("DBGridEh1.VC_REM"), "4,250,0,1,0,7,0,0,1");
    EXPECT_EQ(Stored(""), QString::number(rowHeight) + ",1");
    EXPECT_EQ(Stored("DBGridEh1.OLD"), "(none)");

    Restart();
    EXPECT_EQ(Layout(), layout);
    // Titles move with their columns.
    EXPECT_EQ(form->DBGridEh1->Columns[0].Title.Caption(), "Currency");
}

// What a stored value brings back; the row height never comes back.
TEST_F(GridLayout, RestoresWhatReadsAndLeavesTheRestAsDesigned)
{
    const struct {
        std::vector<std::pair<const char*, const char*>> values;
        QStringList layout;
    } cases[] = {
        {{}, {"VC_ID:44", "VC_DATE:84", "VC_VALUE:96", "VC_REM:190", "VC_NOM:84"}},
        // Only the present values move, in ascending order of position.
        {{{"DBGridEh1.VC_NOM", "1,70,2,1"}, {"DBGridEh1.VC_REM", "0,x,1,0"}},
         {"[VC_REM:190]", "VC_NOM:70", "VC_ID:44", "VC_DATE:84", "VC_VALUE:96"}},
        // Unreadable numbers, a position out of range, a short value.
        {{{"DBGridEh1.VC_ID", "9,,0,1"}, {"DBGridEh1.VC_DATE", "a,60"}, {"DBGridEh1.VC_VALUE", ""}},
         {"VC_DATE:60", "VC_VALUE:96", "VC_REM:190", "VC_NOM:84", "VC_ID:44"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.join(" ").toStdString());
        TRegIniFile("").ReplaceSection(Section, {});
        for (const auto& [name, value] : c.values)
            Store(name, value);
        Store("", "99,3");
        Restart(); // without closing, so nothing is saved over them
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_NE(RowHeight(), 99);
    }
}

TEST_F(GridLayout, ARunThatEndsWithoutClosingLeavesTheStoredLayout)
{
    Store("DBGridEh1.VC_ID", "4,50,0,1,0,7,0,0,1");
    form->DBGridEh1->Columns.FindByField("VC_ID")->SetWidth(120);
    Restart();
    EXPECT_EQ(Stored("DBGridEh1.VC_ID"), "4,50,0,1,0,7,0,0,1");
    EXPECT_EQ(Layout().last(), "VC_ID:50");
}
