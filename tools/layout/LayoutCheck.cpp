#include "LayoutCheck.h"

#include "ByteText.h"
#include "DealString.h"
#include "LayoutFields.h"
#include "PileProps.h"
#include "TransRules.h"

#include <cstdio>

namespace {

std::string Number(float value)
{
	char text[32];
	std::snprintf(text, sizeof text, "%g", double(value));
	return text;
}

// How many of the rules are enabled, once the rule section is known to fit.
int32 EnabledRules(const BMessage& message, int32 count)
{
	int32 enabled = 0;
	for (int32 i = 0; i < count; i++) {
		BMessage rule;
		message.FindMessage("rule", i, &rule);
		TRANSRULES read;
		read.UnEncapsulate(rule);
		enabled += read.enable ? 1 : 0;
	}
	return enabled;
}

Result<std::string> RuleLine(const BMessage& message, int16 numpiles)
{
	Result<int32> rules = RuleCount(message, numpiles);
	if (!rules) {
		// A section of rules that are all there but too few or too many is told what it
		// should hold.
		const bool ofRules = CountOf(message, "rule", B_MESSAGE_TYPE, "").IsOk();
		return Failure{rules.Reason() + (ofRules ? " (one per ordered pair of piles)" : "")};
	}
	const int64 needed = int64(numpiles) * numpiles;
	if (numpiles == 0)
		return std::string("no piles: opening it empties the play field");
	const std::string side = std::to_string(numpiles);
	return Plural(numpiles, "pile", "piles") + "; a rule section of "
	       + Plural(needed, "rule", "rules") + " (" + side + " x " + side + "), "
	       + std::to_string(EnabledRules(message, rules.Value())) + " of them enabled";
}

struct DealCount {
	int64 faceDown = 0;
	int64 faceUp = 0;

	int64 Total() const { return faceDown + faceUp; }
};

DealCount CountDeal(const std::string& dealstring)
{
	DealCount count;
	for (const DealRun& run : ParseDealString(dealstring))
		(run.faceup ? count.faceUp : count.faceDown) += run.count;
	return count;
}

std::string DealText(const std::string& dealstring, const DealCount& count)
{
	if (dealstring.empty())
		return "deals nothing";
	std::string text = "deals \"" + DisplayName(dealstring) + "\": ";
	if (count.Total() == 0)
		return text + "no cards";
	text += Plural(count.Total(), "card", "cards");
	if (count.faceDown > 0 && count.faceUp > 0)
		return text + " (" + std::to_string(count.faceDown) + " face down, "
		       + std::to_string(count.faceUp) + " face up)";
	return text + (count.faceUp > 0 ? " face up" : " face down");
}

std::string PlaceText(const BMessage& archive)
{
	BRect frame;
	if (archive.FindRect("frame", &frame) != B_OK)
		return "at 0, 0 (no frame)";
	std::string text = "at " + Number(frame.left) + ", " + Number(frame.top);
	const bool inside = frame.left >= 0 && frame.top >= 0 && frame.right <= kPlayFieldRight
	                    && frame.bottom <= kPlayFieldBottom;
	// The field's size at the standard font: a window grown with a larger font shows more,
	// but a pile out there is cut off on a screen with the standard one.
	return inside ? text
	              : text + " (reaching beyond the play field of " + Number(kPlayFieldRight + 1)
	                    + " x " + Number(kPlayFieldBottom + 1) + ")";
}

// Why the program skips the archive, or an empty string.
std::string SkipReason(const BMessage& archive)
{
	const char* className = nullptr;
	if (archive.FindString("class", &className) != B_OK)
		return "its archive names no class";
	if (std::string(className) != "PILE")
		return "its archive names the class \"" + DisplayName(className) + "\", not PILE";
	return {};
}

class Report {
public:
	explicit Report(const BMessage& message) : fMessage(message) {}

	Result<std::string> Make()
	{
		const bool layout = fMessage.what == kLayoutFileCode;
		if (!layout && fMessage.what != kGameFileCode)
			return Failure{"its code is " + CodeName(fMessage.what)
			               + ", neither a layout's ('LySv') nor a saved game's ('GmSv')"};
		Result<int16> numpiles = PileCount(fMessage);
		if (!numpiles)
			return Failure{numpiles.Reason()};
		if (Outcome listed = _Summary(layout, numpiles.Value()); !listed)
			return Failure{listed.Reason()};
		for (int32 i = 0; i < numpiles.Value(); i++)
			_Pile(i);
		_ExtraPiles(numpiles.Value());
		_DealTotal();
		return fText;
	}

private:
	void _Line(const std::string& line) { fText += line + "\n"; }

	Outcome _Summary(bool layout, int16 numpiles)
	{
		if (!layout) {
			_Line("a saved game that the program opens, its piles listed last first");
			_Line(numpiles == 0 ? "no piles" : Plural(numpiles, "pile", "piles"));
			if (fMessage.HasField("rule"))
				_Line("a rule section, which a saved game does not use: it is not read");
			return {};
		}
		Result<std::string> rules = RuleLine(fMessage, numpiles);
		if (!rules)
			return Failure{rules.Reason()};
		_Line("a layout that the program opens");
		_Line(rules.Value());
		return {};
	}

	void _Pile(int32 index)
	{
		const std::string name = "pile " + std::to_string(index);
		BMessage archive;
		if (fMessage.FindMessage("Pile", index, &archive) != B_OK) {
			_Line(name + ": missing, skipped (the piles after it take lower indexes)");
			return;
		}
		if (std::string why = SkipReason(archive); !why.empty()) {
			_Line(name + ": skipped, " + why + " (the piles after it take lower indexes)");
			return;
		}
		pile_props props;
		BMessage propsMessage;
		if (archive.FindMessage("pile props", &propsMessage) == B_OK)
			props.UnEncapsulate(propsMessage);
		const DealCount deal = CountDeal(props.dealstring);
		fDealt += deal.Total();
		_Line(name + " \"" + DisplayName(props.IDstring) + "\" " + PlaceText(archive) + ": "
		      + DealText(props.dealstring, deal));
	}

	void _ExtraPiles(int16 numpiles)
	{
		type_code type = 0;
		int32 count = 0;
		if (fMessage.GetInfo("Pile", &type, &count) == B_OK && count > numpiles)
			_Line(Plural(count - numpiles, "more \"Pile\" archive", "more \"Pile\" archives")
			      + " than \"numpiles\" says, not read");
	}

	void _DealTotal()
	{
		std::string line = "the deal strings ask for " + Plural(fDealt, "card", "cards");
		if (fDealt == kStandardDeckCards)
			line += ", as many as a 52-card deck holds";
		else if (fDealt > kStandardDeckCards)
			line += ", " + std::to_string(fDealt - kStandardDeckCards)
			        + " more than a 52-card deck holds (with such a deck the deal stops when it "
			          "runs out)";
		else
			line += "; " + std::to_string(kStandardDeckCards - fDealt)
			        + " cards of a 52-card deck stay undealt";
		_Line(line);
	}

	const BMessage& fMessage;
	std::string fText;
	int64 fDealt = 0;
};

} // namespace

Result<std::string> CheckLayout(const BMessage& message)
{
	return Report(message).Make();
}
