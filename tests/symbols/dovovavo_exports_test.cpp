// libdovovavo.so exports every host name that game play and the widget kit
// use, the host program's own set-up names, and the list classes; nothing
// else (no template instances, no internals).
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/symbols/elf_symbols.h"

namespace {

// Data objects: game state, league records, buffers, directories, tables.
const char* const kData[] = {
        "BackupDirectory", "CurrentPrintDirectory", "DataDirectory", "ExportDirectory", "ImportDirectory", "ImportedDirectory",
        "ReportDirectory", "SubsetsDirectory", "rstatsf", "tradedplayers", "GameDirectory", "HTMLDirectory", "LastDirectory",
        "ProgramDirectory", "RosterDirectory", "StatsDirectory", "SubMessage", "autogame", "ballpark", "bases",
        "batstats", "batstatus", "batterstats", "batterup", "battlers", "bestc", "bgcolor", "boardpbp",
        "bparkf", "bunted", "chancetoadvance", "checkhalf", "cmdef", "cmoff", "computerdecision", "countatl",
        "countmodifier", "currentballpark", "currentday", "currentgame", "currentleague", "currentpitcher",
        "currentpositions", "currentteam", "daynight", "dayofweek", "dd", "defense", "defenseReady", "deletedplays",
        "dhmustbat", "dhslot", "dhswitch", "dicehold", "displayit", "displayon", "duringgame", "endofgame",
        "endure", "fielder", "firstprintline", "freeagents", "freedum", "freef", "gamelineup", "gameposition",
        "gotstats", "gridhead", "gridstring", "half", "hilightf", "holdpspointer", "infieldpos", "inning",
        "lastsupertobrikbp", "leagueinfo", "leaguemore", "leaguestats", "legschedule", "lgamenumber",
        "managerhold", "manualentries", "matchup", "mm", "month", "moundvisited", "msg", "newbatter",
        "newpitcher", "noautohold", "nocount", "nopinchpreviousinning", "offense", "okpb", "oneandtwo",
        "option", "outfieldpos", "outoftownlastchecked", "outonthrow", "outs", "outsthisplay", "pitcherhit",
        "pitchermustpitch", "pitcherstats", "pitches", "pitchstats", "pitchstatus", "playdescriptions",
        "playerpitch", "playerstats", "playstack", "position", "presetleague", "presetlineup", "prodmatch",
        "prodtot", "PitchAroundBatter", "psplay", "pspointer", "resultx", "rollTillMouseUp", "rosterrec", "rotation", "runinning",
        "runsthisplay", "savedgames", "schedulef", "scoreboard", "soundblaster", "soundoff", "splits",
        "splitshold", "startbatstatus", "startpitchstatus", "statcardno", "stopbases", "stophalf", "stopinning",
        "stopscore", "stretchdrive", "subsetdescription", "teamctrl", "teamname", "teamorder", "teamstats",
        "teamtobrik", "tempmsg", "testcounts", "tiredname", "totbat", "toterror", "tothit", "totpitch",
        "totrun", "txcolor", "vga", "weather", "winningrunon", "workstatb", "workstatp", "workstatt", "Tremmick", "teambatstats", "teampitchstats",
        "wret", "yesorno", "dayspermonth", "linescore", "lnscrf", "lastday", "alldays",
        "yy",
        "leghead", "reportw",
        // The computer manager's text tables.
        "starthead", "reliefhead", "cmstartrelief", "subhead", "tendhead", "cmdefposition", "cmintensity",
        "cmreliefintensity", "cmcloserusage", "cmwhichinn", "cmpitcat", "cmpitcat2", "cmbatcat", "cmbatcat2",
        "autoplayresult", "autoplayactive",
        "headline1", "headline2",
        "subsetabbrev",
        "teammore", "leaguetimestamp",
        "tvane",
        "workstatx",
        "leaguetot", "leaguec", "ltab", "lthit", "lter", "ltip", "lthirds",
        "leagueleader", "PickHold",
};

// Functions: files, records, league data, messages, random numbers,
// reports, the engine's entry points and the host program's set-up.
const char* const kFunctions[] = {
        "CheckForMouse", "ComputeGamesPlayedRatio", "CopyFile", "CopyOptionsFromLeague", "CursorArrow",
        "CursorWait", "DescribePlayer", "backupleague", "restoreleague", "host_clipboard_has", "CopyPlayers", "CopyFreePlayers",
        "DeletePlayers", "DeleteFreePlayers", "PastePlayers", "PasteFreePlayers", "CopyTeams", "DeleteTeams",
        "PasteTeams", "FindStats", "IO_SCH", "IO_SI", "IO_bpark", "IO_leaguei", "IO_leaguem",
        "IO_newbat", "IO_newpit", "IO_newplayer", "IO_opt", "IO_playerst", "IO_scoreboard", "IO_supertobrik",
        "IO_teamctrl", "IO_teamst", "IO_vgapark", "InitializeDirectories", "IsPitchAroundSituation", "MoveFile",
        "Project", "RefreshLeagueList", "SelectDirectory", "ShareCPU", "accessbatterstats", "actualandreplay",
        "adjustleague", "applyvgaparkfixes", "askuser", "autodayoff", "autoholdrunners", "autolineups", "avoid",
        "batpitchmatchup", "boxscore", "bpcopt", "buildprint", "candh", "carboncopyleague",
        "checkthatpositionsexist", "clearcounters", "clearlineups", "clearsituation", "clubmessage", "computerfielding", "computerlogic",
        "computerpickeligibles", "computerpickineligibles", "computerselectstarter", "computeweather",
        "countbatterclutch", "countclutch", "countgba", "createschedfile", "writeschedule", "createstatistics", "currentscheduleio", "decodestuff",
        "defensivevalue", "dellastplay", "keeptakebacks", "determineleaguemeans", "displaywarning", "dfopen", "dividedisplay", "draftreport",
        "editlineup", "eligbat", "eligpitch", "emessage", "entryfatigue", "erasefiles", "errormessage",
        "fieldinitial", "fieldrating", "figurescheduleday", "finalwarning", "findslot", "fireplace",
        "formatbalance", "formatcardgrid", "fringecheck", "getminor", "getpitcherside", "hitandrun",
        "holdrunner", "hooknum", "host_acting_side", "host_data_root", "host_fix_random_seeds",
        "host_init_from_args", "host_make_sample", "host_make_season_sample", "host_kill_writes_from", "host_die_at_file_step", "host_set_file_ops", "host_set_settled_margin", "host_set_acting_side", "host_set_clock",
        "host_set_data_root", "host_set_message_hooks", "host_set_random_stream", "inithighlight", "initpbp",
        "insertpitcherinlineup", "isstretchdrive", "loadrotation", "managerlock", "markinjuriesandrest",
        "markminorsineligible", "markgameplayed", "finishgame", "markstartofgame", "mustchangelineup", "numberdisplay", "outoftownscores",
        "pbpline", "pcfatigue", "playaction", "playbyplay", "playdelay", "playdump", "playersettings",
        "preplaybyplay", "printheading", "printit", "processpbp", "processplay", "putonsubstack", "quickoff",
        "qxw_fsys_set_dir", "randomly", "readballpark", "readleague", "readoptions", "readpitchershit",
        "readplayerstats", "readroster", "readsaved", "readstatsforgame", "readsubsetstats", "rebuildgame",
        "replacelineupplayers", "resetgamestatus", "restartleague", "restlineupplayers", "resultcodetext",
        "rosterdisp", "sacbunt", "sadvpitchertired", "savethegame", "seedrandnum", "setsituation",
        "squeezeplay", "startleague", "statistics", "stealadjust", "stealbase", "tobrikreliever",
        "usepresetlineup", "utilization", "walkhbp", "writeballpark", "writeleague", "writeoptions",
        "writeroster", "betweenplays", "enginebetweenplays", "gamestopped", "findfielder", "playautogame", "readleaguestats", "setdefense",
        "setenginescreens", "writeleaguestats", "writeplayerstats",
        "enginecalllog", "enginecalls", "engineanswer",
        "newplay", "cleargamecounts", "newgame", "setupcomputersides", "setupcomputergame", "setupschedulegame",
        "IO_lsc", "leapyear", "schedulereset", "schedulerandom", "scheduleteams", "relateddivisions", "schedulematchups",
        "schedulegridbalanced", "scheduleplace", "scheduleblockscore", "swapscheduleblocks", "replacefile",
        "batleftright", "pitchleftright", "teambatleftright", "teampitchleftright",
        "qxw_xvt_fsys_list_files", "opencloseteamstats", "readwriteteamstats", "openclosetradedstats",
        "host_set_file_hooks", "host_begin_league_operation", "host_end_league_operation",
        "host_league_operation_side", "host_league_commands_blocked", "host_reselect_league_operation",
        "host_open_league_operation", "host_close_league_operation", "host_enter_league_operation",
        "host_leave_league_operation", "host_league_holder", "host_refuse_held_league", "host_take_league_operation",
        "host_hold_league", "host_enter_no_league_operation", "host_leave_no_league_operation",
        "CloneTeams", "CloneFreePlayers", "ClonePlayers", "ReleasePlayers", "TransferPlayers", "acquireplayer",
        "primeteamstats", "addrostertostats",
        "parsecardgrid", "storeplayercard",
        "IO_report", "determinestatcardno", "newsubsetdescription", "teamstatsprint", "playerreport",
        "fieldingreport", "multiteamplayers", "gamelinescores", "playerusage", "standbyme", "leagueleaders",
        "grandstand", "grandtwo", "grandfield", "managerprofiles", "boardgamebreakdowns", "injuryreport",
        "recapleague", "recapother", "reportwriter", "viewleaders", "computermanagerreport", "supertobrikreport",
        "reportnameok", "reportfieldlisted", "reportfieldname", "reportfieldbounds", "writereportdefinition",
        "readreportdefinition",
        "IO_UC", "writemanagerfile", "readmanagerfile",
        "formatscheduleday", "autotransaction", "teamread", "findballpark",
        "host_set_lineup_hook",
        "recommendplayer", "altrating",
        "writesubsetstats", "subsetfolder", "formatgamefiledesc",
        "setminor",
        "updatetimestamp",
        "IO_batterst", "IO_pitcherst", "readtradednumber", "readtradedposition", "writetradedrecord",
        "readalltradedstats", "appendtradedplayer", "tradevane", "tradeplayers",
        "defaultcompmanager", "mergeextras", "upgradeversion", "exportplayerstats", "LaunchExternalFeatures",
        "encyclopediarebuild",
        "addinbatterstats", "addinpitcherstats", "addplayerstoteam", "updatetradedplayer", "readwritetraded",
        "beginfileset", "endfileset", "pausefileset", "copyleague", "readfreeagents", "writefreeagents",
        "IO_LTOT",
        "bucketleader", "subleaguetradedtotals", "subleaguetradedfind", "colorstrsetsz",
        "IO_SCs", "importsubsetfile", "importsubsetstats", "deletesubsetstats", "copysubsetstats",
};

// Turns a mangled C++ symbol into the form a person would write, so the test can compare class
// names and signatures as text. For example, _ZNK11UPlayerList9GetPlayerEi becomes
// "UPlayerList::GetPlayer(int) const". The result carries parameter types and const, but for an
// ordinary member function no return type, since the mangled name does not hold one.
std::string demangle(const std::string& name) {
    int status = 0;
    // With a null buffer, __cxa_demangle allocates the result with malloc and hands it to the
    // caller, so the pointer must be released with std::free; the default deleter would call
    // delete on it. When the call fails it returns null, and unique_ptr then skips the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
    // A name that is not a valid mangled one, such as a plain C function name, gives a non-zero
    // status and comes back unchanged. Callers can therefore pass in any symbol and still have
    // something readable to print.
    return status == 0 && d ? std::string(d.get()) : name;
}

// Checks the export list in both directions, then samples the list classes. Host names are
// compared in raw form, so each function in kFunctions has to be exported with C linkage. If
// newgame were compiled as a C++ function without parameters, its symbol would be _Z7newgamev, and
// the test would fail twice: "newgame" would be lacking and "newgame()" would be extra. Global
// variables outside a namespace keep their plain names, so kData needs no such care.
TEST(DovovavoExports, HostNamesAndListClassesOnly) {
    // The library is read as a file and not loaded, so none of its start-up code runs here. A file
    // that cannot be opened throws, which fails the test. A library without a dynamic symbol table
    // gives an empty set, and then every expected name is reported as lacking.
    std::set<std::string> actual = elf_defined_dynamic_symbols(KV_LIBDOVOVAVO);
    // Both tables go into one set, so their order does not matter and a name listed twice counts
    // once. Data and functions are not told apart after this point: the symbol's type is not
    // looked at, only its name. A new host export has to be added to one of the tables, or the
    // second loop reports it.
    std::set<std::string> expected(std::begin(kData), std::end(kData));
    expected.insert(std::begin(kFunctions), std::end(kFunctions));
    // EXPECT and not ASSERT, so one run names every missing export instead of stopping at the
    // first. The match is on the whole name: "teamstats" is not satisfied by "teamstatsprint".
    for (const auto& name : expected) EXPECT_TRUE(actual.count(name)) << "lacks " << name;
    for (const auto& name : actual) {
        // Listed names are settled by their raw form before any demangling. What remains must
        // belong to a list class.
        if (expected.count(name)) continue;
        std::string d = demangle(name);
        // rfind with position 0 can match only at the start, so this is a "starts with" test. The
        // trailing "::" keeps out a class whose name merely begins the same way. Constructors and
        // ordinary members pass. A free function that takes a UTeamList does not, because its own
        // name comes first, and neither does "vtable for UTeamList" or "typeinfo for UTeamList".
        // Instances of standard library templates fail as well, which is how a leaked one shows
        // up.
        bool listClass = d.rfind("ULeagueList::", 0) == 0 || d.rfind("UTeamList::", 0) == 0 ||
                         d.rfind("UPlayerList::", 0) == 0;
        // The demangled form is printed because a raw symbol would be hard to trace back to its
        // declaration.
        EXPECT_TRUE(listClass) << "exports extra " << d;
    }
    // The loop above allows list class members but does not require any, so a library that
    // exported none of them would get through it. These samples, with at least one from each of
    // the three classes, close that gap. The text must equal the demangler's output exactly,
    // including the space after a comma and the final const. The [abi:cxx11] tag is what GCC adds
    // when a function returns the newer std::string, so building with the older string ABI would
    // change that name and fail here.
    for (const char* member : {"UPlayerList::GetPlayer(int) const", "UTeamList::GetTeam(int, int)",
                               "ULeagueList::GetNames[abi:cxx11]() const", "UTeamList::ConvertIndex(int) const"}) {
        bool found = false;
        // The set is keyed by mangled names, so a demangled signature cannot be looked up directly
        // and the names are scanned one by one. Once found is true, the || skips further
        // demangling for this member.
        for (const auto& name : actual) found = found || demangle(name) == member;
        EXPECT_TRUE(found) << "lacks " << member;
    }
}

}  // namespace
