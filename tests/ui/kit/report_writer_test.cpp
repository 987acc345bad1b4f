// The report writer on the host copy: a field's criterion line from its
// bounds, what the criteria dialog's OK and Cancel leave in the definition,
// and what Remove leaves in it and in the criteria box.
#include "ui/stats/report_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/globals.h"
#include "host/report_printers.h"
#include "platform/pwr/native.h"
#include "tests/ui/kit/kit_host.h"
#include "ui/kit/edit.h"
#include "ui/kit/list_box.h"
#include "ui/kit/report_box.h"

namespace {

TEST(ReportCriteria, ACriterionLineSaysWhichBoundsAreSet) {
    struct Case {
        float low, high;
        const char* line;  // null: no line
    } cases[] = {
            {0, 9999, nullptr},             // both open
            {0, 12000, nullptr},            // above 9999 counts as open
            {0, 10, "Hits: 10 or less"},    //
            {0, 0, "Hits: 0 or less"},      // an emptied MAX reads as 0
            {2.5f, 9999, "Hits: 2.5 or more"},
            {1.2f, 0, "Hits: 1.2 to 0"},    // what atof takes of "1.2.3", an emptied MAX
            {0.333f, 40, "Hits: 0.333 to 40"},
    };
    for (const Case& c : cases) {
        tempmsg[0] = '\0';
        const int made = criteriontext("Hits   ", c.low, c.high);
        EXPECT_EQ(made, c.line ? 1 : 0) << c.low << " " << c.high;
        if (c.line) { EXPECT_EQ(std::string(tempmsg), c.line); }
    }
    char text[32];
    formatbound(12000, text, sizeof text);
    EXPECT_EQ(std::string(text), "9999") << "a bound above 9999 shows as 9999";
}

class ReportWriter : public KitWidgetHost {
protected:
    void SetUp() override {
        KitWidgetHost::SetUp();
        // Two listed batting fields, the first with bounds.
        for (int f = 0; f < 88 && (bounded < 0 || other < 0); ++f) {
            if (!reportfieldlisted(0, f)) continue;
            if (bounded < 0 && reportfieldbounds(0, f)) bounded = f;
            else if (other < 0) other = f;
        }
        ASSERT_GE(bounded, 0);
        ASSERT_GE(other, 0);
    }
    // The criteria dialog on a field, answered with OK or Cancel.
    void Criteria(int field, const char* low, const char* high, bool primary, bool ok) {
        auto* d = new UReportCriteriaDialog(&doc, 0, field);
        if (d->minField) {
            d->minField->SetTitle(low);
            d->maxField->SetTitle(high);
        }
        if (primary) d->primary->Select();
        else d->primary->Deselect();
        d->DoCommand(ok ? 1 : 2, nullptr);
    }
    std::vector<std::string> CriteriaBox(UReportWriterDialog* w) {
        std::vector<std::string> rows;
        for (unsigned r = 0; r < w->criteria->GetRowCount(); ++r) rows.push_back(w->criteria->GetRowText(int(r)).str());
        return rows;
    }
    int bounded = -1, other = -1;
};

TEST_F(ReportWriter, TheCriteriaDialogsOkAndCancelAndTheSortMarks) {
    auto* writer = new UReportWriterDialog(&doc, "Report Writer - Batting", 0, nullptr);
    // Cancel after Add's reset: the field stays unselected.
    Criteria(bounded, "1", "5", true, false);
    EXPECT_EQ(reportw.selected(bounded), 0);
    EXPECT_EQ(reportw.primarySort(bounded), 0);
    // OK: "1.2.3" is read as 1.2, an emptied MAX as 0.
    Criteria(bounded, "1.2.3", "", true, true);
    EXPECT_EQ(reportw.selected(bounded), 1);
    EXPECT_FLOAT_EQ(reportw.low(bounded), 1.2f);
    EXPECT_FLOAT_EQ(reportw.high(bounded), 0.0f);
    EXPECT_EQ(reportw.primarySort(bounded), 1);
    // Unchecked on the primary field: the mark stays.
    Criteria(bounded, "1.2", "0", false, true);
    EXPECT_EQ(reportw.primarySort(bounded), 1);
    // Checked on another field: the mark moves.
    Criteria(other, "0", "9999", true, true);
    EXPECT_EQ(reportw.primarySort(bounded), 0);
    EXPECT_EQ(reportw.primarySort(other), 1);
    writer->RefreshLists();
    const std::string name = reportfieldname(0, other);
    EXPECT_EQ(CriteriaBox(writer)[0], "Primary Sort:  " + name);

    // Remove the primary field: its mark stays in the record, the box
    // shows the bare line, and a field with both bounds open adds none.
    const int row = bounded < other ? 1 : 0;
    writer->selectedFields->SelectRow(row, 1);
    writer->DoCommand(5008, nullptr);
    EXPECT_EQ(reportw.selected(other), 0);
    EXPECT_EQ(reportw.primarySort(other), 1);
    std::vector<std::string> box = CriteriaBox(writer);
    ASSERT_GE(box.size(), 3u);
    EXPECT_EQ(box[0], "Primary Sort:  ");
    EXPECT_EQ(box[1], "");
    EXPECT_EQ(box[2], "Secondary Sort: ");
    ASSERT_EQ(box.size(), 5u);
    std::string bounds = reportfieldname(0, bounded);
    bounds.erase(bounds.find_last_not_of(' ') + 1);
    EXPECT_EQ(box[4], bounds + ": 1.2 to 0");
    // Edit and Remove without a selected row change nothing.
    writer->selectedFields->ClearSelection();
    writer->DoCommand(5008, nullptr);
    EXPECT_EQ(reportw.selected(bounded), 1);
}

}  // namespace
