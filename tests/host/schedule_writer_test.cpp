// The schedule file's one writer: the league's whole schedule from its days,
// replaced in one step, and refused whole when the days could not be read
// back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace schedule_writer_test {

namespace {

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// file must check for that.
std::string bytesof(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A count below sched::kDays makes the short schedule of the refusal test.
std::vector<SCH> emptydays(size_t n = sched::kDays) {
    std::vector<SCH> days(n);
    for (SCH& d : days) d.clear();
    return days;
}

class ScheduleWriter : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
    }
    std::string file() const { return path("rosters", "2026DM.sch"); }
};

TEST_F(ScheduleWriter, WritesEveryDayAsTheHostReadsItBack) {
    std::vector<SCH> days = emptydays();
    // Game 0 of day index 3: club 1 visits club 2, status 1.
    days[3].setGame(0, 1, 2, 0, 1);
    ASSERT_EQ(writeschedule(days.data(), int(days.size())), 1);
    EXPECT_EQ(bytesof(file()).size(), size_t(sched::kDays) * sizeof(SCH));
    // currentday counts from 0 like the vector, so 3 reads back days[3].
    currentday = 3;
    ASSERT_TRUE(currentscheduleio(0));
    EXPECT_EQ(legschedule.visitors(0), 1);
    EXPECT_EQ(legschedule.home(0), 2);
    EXPECT_EQ(legschedule.status(0), 1);
    // The next day reads empty, so the game went into one day's record only.
    currentday = 4;
    ASSERT_TRUE(currentscheduleio(0));
    EXPECT_TRUE(legschedule.empty(0));
}

TEST_F(ScheduleWriter, RefusesWhatCouldNotBeReadBackAndKeepsTheFile) {
    // Without bytes to start with, the comparisons below would also pass on a missing file.
    const std::string before = bytesof(file());
    ASSERT_FALSE(before.empty());
    struct Case {
        const char* what;
        std::vector<SCH> days;
    };
    // Each case breaks one rule; the last two have the full number of days, so the count cannot be
    // what refuses them.
    std::vector<Case> cases{{"a day short", emptydays(sched::kDays - 1)}, {"a club against itself", emptydays()},
                            {"a club past the table", emptydays()}};
    cases[1].days[0].setGame(0, 4, 4, 0, 1);
    // Clubs count from 0, making kMaxTeams the first number past the table.
    cases[2].days[0].setGame(0, 1, league::kMaxTeams, 0, 1);
    for (Case& c : cases) {
        EXPECT_EQ(writeschedule(c.days.data(), int(c.days.size())), 0) << c.what;
        EXPECT_EQ(bytesof(file()), before) << c.what;
    }
    EXPECT_EQ(writeschedule(nullptr, sched::kDays), 0);
}

}  // namespace

}  // namespace schedule_writer_test
