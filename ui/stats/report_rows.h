// The row builders the statistics family's own reports share. A row is
// built in the host's msg: a label cut or filled to n and then n + 1
// characters, the colour token "[4]", then counts right-aligned by the
// host's buildprint and ratios formatted by its dividedisplay (a zero
// denominator prints a dash, never a non-number).
#pragma once

#include <string>
#include <vector>

struct miscst;
class UReportBox;

namespace reportrow {

// text appended to msg, within msg's size.
void append(const char* text);
// value right-aligned in width columns.
void count(int value, int width);
// a / b appended (width, style, flag as dividedisplay takes them); the
// ratio in thousandths.
int ratio(double a, double b, int width, int style, int flag = 0);
// As ratio, but a figure that would fill its whole width ("10.00" in 5)
// drops its last decimal, so that a blank stays between it and the figure
// before it.
int spacedratio(double a, double b, int width, int style);
// msg = text cut or filled to n, then to n + 1, then "[4]".
void label(const char* text, int n);

// The position names of the fielding rows, 1 pitcher .. 9 right fielder.
const char* positionname(int position);
// A fielding row of position p from a misc record, under label: games,
// games started, innings (whole innings and a tenth per extra out), putouts,
// assists, errors, double plays, triple plays and the fielding percentage.
// Nothing when the position's games count is 0; false then.
bool fieldingrow(UReportBox* box, const miscst& misc, int position, const char* text);

// The names of the current directory's files matching a pattern, in the
// listing's order.
std::vector<std::string> listfiles(const char* pattern);

// text cut or filled with blanks to `width` display columns: colour
// tokens ("[n]") take none and are all kept.
std::string colorwidth(const std::string& text, int width);

}  // namespace reportrow
