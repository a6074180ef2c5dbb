/*
 * Draws people on 20 x 40 canvases from grids of letters, where a letter stands for one step of a
 * colour ramp or for a fixed colour. A style chooses the ramps, so one grid recoloured serves
 * several people. FigureFrame joins the lead's head, body and legs for a direction and step, flips
 * them where a mirrored pose will do, and stamps them. FigureStanding takes a townsperson's own
 * grid where there is one and then draws a staff or spear over it. A finished figure must come to
 * 40 rows of 20 letters; nothing here checks that.
 */
#include "figures.h"

#include <string>
#include <vector>

#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

using Rows = std::vector<std::string>;

// Builds full rows from left halves (the right half mirrors the left).
Rows Mirror(const Rows& halves) {
  // A half of 10 letters gives a row of 20, with column c repeated at column 19 - c: the eye e at
  // column 6 of the front head also lands at column 13. Columns 9 and 10 therefore hold the same
  // letter, and shading drawn this way is the same on both sides.
  Rows out;
  for (const std::string& h : halves) out.push_back(h + std::string(h.rbegin(), h.rend()));
  return out;
}

// Stacks the parts from top to bottom in the order given. A row added to one part pushes the parts
// below it down by one and makes the figure taller than the canvas.
Rows Join(std::initializer_list<Rows> parts) {
  Rows out;
  for (const Rows& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ColoursOf fills these by position and they share one type, so a swapped pair still compiles and
// only shows in the picture.
struct Colours {
  Ramp hair, skin, tunic, trim, pants, boots, belt;
};

// Ties the letters of the grids to colours. Hair, tunic, trim, pants and boots each give three
// letters from a high ramp step to a low one, such as t, T and u for tunic steps 6, 4 and 2; skin
// gives four and the belt one. The steel letters g, n, N, the silver letters W, V, v and the
// yellows B and y do not depend on the style, so a helmet or beard drawn with them keeps its
// colour for everyone. The dot has no entry and stands for the empty cells; a new letter in a grid
// needs an entry here.
std::vector<Key> KeyFor(const Colours& c) {
  return {
      {'o', kInkNavy},        {'h', c.hair.At(6)},  {'H', c.hair.At(4)},  {'d', c.hair.At(2)},
      {'s', c.skin.At(6)},    {'S', c.skin.At(5)},  {'k', c.skin.At(3)},  {'m', c.skin.At(2)},
      {'e', kInkNavy},        {'w', 15},            {'t', c.tunic.At(6)}, {'T', c.tunic.At(4)},
      {'u', c.tunic.At(2)},   {'r', c.trim.At(6)},  {'R', c.trim.At(4)},  {'x', c.trim.At(2)},
      {'p', c.pants.At(5)},   {'P', c.pants.At(3)}, {'q', c.pants.At(1)}, {'f', c.boots.At(5)},
      {'F', c.boots.At(3)},   {'G', c.boots.At(1)}, {'b', c.belt.At(3)},  {'B', ramp::kYellow.At(6)},
      {'g', ramp::kSteel.At(6)}, {'n', ramp::kSteel.At(4)}, {'N', ramp::kSteel.At(2)},
      {'y', ramp::kYellow.At(4)}, {'W', ramp::kSilver.At(7)}, {'V', ramp::kSilver.At(5)},
      {'v', ramp::kSilver.At(3)},
  };
}

// OldMan, Woman and Mother use the same ramp for tunic and pants, so they appear dressed in one
// colour when FigureFrame puts them on the lead's grids. Woman and Mother share a standing grid
// and are told apart only by the ramps given here.
Colours ColoursOf(FigureStyle s) {
  switch (s) {
    case FigureStyle::Caulyn: return {ramp::kHair, ramp::kSkin, ramp::kBlue, ramp::kRed, ramp::kLeather, ramp::kMahogany, ramp::kLeather};
    case FigureStyle::OldMan: return {ramp::kSilver, ramp::kSkin, ramp::kPurple, ramp::kYellow, ramp::kPurple, ramp::kLeather, ramp::kLeather};
    case FigureStyle::Woman: return {ramp::kYellow, ramp::kSkin, ramp::kGreen, ramp::kPlaster, ramp::kGreen, ramp::kLeather, ramp::kLeather};
    case FigureStyle::Guard: return {ramp::kHair, ramp::kSkin, ramp::kRed, ramp::kSteel, ramp::kLeather, ramp::kMahogany, ramp::kLeather};
    case FigureStyle::Innkeeper: return {ramp::kHair, ramp::kSkin, ramp::kTeal, ramp::kPlaster, ramp::kLeather, ramp::kMahogany, ramp::kLeather};
    case FigureStyle::Mother: return {ramp::kMahogany, ramp::kSkin, ramp::kRed, ramp::kPlaster, ramp::kRed, ramp::kLeather, ramp::kLeather};
  }
  return {};
}

// ---- the lead ---------------------------------------------------------------

const Rows& FrontHead() {
  // Built on the first call and then kept, so the returned reference stays valid between calls.
  // The head covers rows 0 to 16, the body 17 to 28 and the legs 29 to 39; the parts of each view
  // must keep these lengths to fit together.
  static const Rows r = Mirror({
      "..........",  // 0
      "..........",  // 1
      "........oo",  // 2
      ".....ooohh",  // 3
      "....ohhhhh",  // 4
      "...ohhhhHh",  // 5
      "...ohhhHHh",  // 6
      "..ohhhHHdH",  // 7
      "..ohhHHdHH",  // 8
      "..oHHHdsdH",  // 9
      "..oHHdssss",  // 10
      "..oHdsewss",  // 11
      "..oHdsesss",  // 12
      "...odsssss",  // 13
      "...okssssm",  // 14
      "....okksss",  // 15
      ".....okkkk",  // 16
  });
  return r;
}

const Rows& FrontBody() {
  // The B at column 9 doubles into a buckle two pixels wide in the middle of the belt, and the S
  // and k at columns 2 and 3 of row 25 give both hands at once.
  static const Rows r = Mirror({
      "....orrrrr",  // 17
      "...orrRRRR",  // 18
      "..ottRRxxR",  // 19
      "..otTTTxxT",  // 20
      ".otuTtTTTT",  // 21
      ".otuTtTTTT",  // 22
      ".otuTTtTTT",  // 23
      ".otuuTTTTT",  // 24
      ".oSkobbbbB",  // 25
      ".okkoTTTTT",  // 26
      "..oooTTuTT",  // 27
      "....ouuuuu",  // 28
  });
  return r;
}

// Legs of the front view: step 0 has the left foot forward.
const Rows& FrontLegs() {
  // Written at full width because the legs differ: the foot on the left reaches row 38 while the
  // other one ends at row 35. Only this pose is stored, and FigureFrame flips it for step 1.
  static const Rows r = {
      ".....oPppoopPPo.....",  // 29
      ".....oPppoopPPo.....",  // 30
      ".....oPppoopPqo.....",  // 31
      ".....oPppooqqqo.....",  // 32
      ".....oPpqoofFFo.....",  // 33
      ".....oPpqoofFGo.....",  // 34
      "....offFFoooooo.....",  // 35
      "....offfFGo.........",  // 36
      "....offfFGo.........",  // 37
      ".....ooooo..........",  // 38
      "....................",  // 39
  };
  return r;
}

const Rows& BackHead() {
  // Keeps the outline of FrontHead row for row, so the head does not change shape when the figure
  // turns round.
  static const Rows r = Mirror({
      "..........",  // 0
      "..........",  // 1
      "........oo",  // 2
      ".....ooohh",  // 3
      "....ohhhhh",  // 4
      "...ohhhhhh",  // 5
      "...ohhhHhh",  // 6
      "..ohhhHhhH",  // 7
      "..ohhHhhHh",  // 8
      "..ohHhhHhH",  // 9
      "..oHhHHhHH",  // 10
      "..oHHdHHdH",  // 11
      "..odHdHHdH",  // 12
      "...odHdHdd",  // 13
      "...okddHdd",  // 14
      "....okkddd",  // 15
      ".....okkkk",  // 16
  });
  return r;
}

const Rows& BackBody() {
  // The trim narrows to a point down the back: after mirroring it spans columns 7 to 12 at row 20
  // and only 9 and 10 at row 23. Sleeves, hands and hem follow FrontBody, so the arms stay in
  // place between the two views.
  static const Rows r = Mirror({
      "....orrrrr",  // 17
      "...orrRRRR",  // 18
      "..ottRRRRR",  // 19
      "..otTTTxRR",  // 20
      ".otuTtTTxR",  // 21
      ".otuTtTTxR",  // 22
      ".otuTTtTTx",  // 23
      ".otuuTTTTT",  // 24
      ".oSkobbbbb",  // 25
      ".okkoTTTTT",  // 26
      "..oooTTuTT",  // 27
      "....ouuuuu",  // 28
  });
  return r;
}

const Rows& BackLegs() {
  // Has the outline of FrontLegs and is flipped for step 1 in the same way; the boot letters lean
  // towards the lower steps F and G.
  static const Rows r = {
      ".....oPppoopPPo.....",  // 29
      ".....oPppoopPPo.....",  // 30
      ".....oPppoopPqo.....",  // 31
      ".....oPppooqqqo.....",  // 32
      ".....oPpqooFFGo.....",  // 33
      ".....oPpqooFGGo.....",  // 34
      "....oFFFGoooooo.....",  // 35
      "....offFFGo.........",  // 36
      "....offFFGo.........",  // 37
      ".....ooooo..........",  // 38
      "....................",  // 39
  };
  return r;
}

// Side view facing right; two strides.
const Rows& SideHead() {
  // A profile has no symmetry to mirror, so the side parts are written at full width. One head
  // serves both strides and stays still while the body and legs change.
  static const Rows r = {
      "....................",  // 0
      "....................",  // 1
      "........ooo.........",  // 2
      "......oohhhoo.......",  // 3
      ".....ohhhhhhho......",  // 4
      "....ohhhhhhhhho.....",  // 5
      "...ohhhhhhhHhhho....",  // 6
      "...ohhhhhHHHHhhho...",  // 7
      "..ohhhHHHHdHHHhho...",  // 8
      "..ohHHHHHddssHHdo...",  // 9
      "..oHHHdHdsssssHso...",  // 10
      "..oHHdddssssewsso...",  // 11
      "...oHddksssssesso...",  // 12
      "...oddkkssssssssSo..",  // 13
      "....odkkSssssssmo...",  // 14
      ".....okkkSsssso.....",  // 15
      "......okkkkko.......",  // 16
  };
  return r;
}

const Rows& SideBody(int step) {
  // Between the strides only the arm moves: at row 25 the hand, k and S, sits at columns 8 and 9
  // in a and one column further right in b. The outline is the same in both, so either fits under
  // the head.
  static const Rows a = {
      ".....orrrrrro.......",  // 17
      "....orrRRRRRRo......",  // 18
      "....oxRRRrrRRRo.....",  // 19
      "....otTTTtxRxTo.....",  // 20
      "....otTTttTTTTo.....",  // 21
      "....ouTttTTTTTo.....",  // 22
      "....ouTtuTTTTTo.....",  // 23
      "....ouuuttTTTTo.....",  // 24
      "....obbukSbbbbo.....",  // 25
      "....oTTukkTTTTo.....",  // 26
      ".....oTTuuTuTTo.....",  // 27
      ".....ouuuuuuuo......",  // 28
  };
  static const Rows b = {
      ".....orrrrrro.......",  // 17
      "....orrRRRRRRo......",  // 18
      "....oxRRRrrRRRo.....",  // 19
      "....otTTTtxRxTo.....",  // 20
      "....otTTTtTTTTo.....",  // 21
      "....ouTTtTTTTTo.....",  // 22
      "....ouTTtTTTTTo.....",  // 23
      "....ouuTttTTTTo.....",  // 24
      "....obbbukSbbbo.....",  // 25
      "....oTTTukkTTTo.....",  // 26
      ".....oTTTuuuTTo.....",  // 27
      ".....ouuuuuuuo......",  // 28
  };
  return step == 0 ? a : b;
}

const Rows& SideLegs(int step) {
  // The open stride a parts the feet from column 2 to column 17 at row 35, while b keeps them
  // within columns 5 to 13. The soles end at row 36 in both, two rows higher than in the front
  // view.
  static const Rows a = {
      ".....oPPpppPo.......",  // 29
      "....oPPpooppPo......",  // 30
      "....oPpo..oppPo.....",  // 31
      "...oPpo....oppPo....",  // 32
      "...oPqo.....oppPo...",  // 33
      "..oFFGo.....offFo...",  // 34
      "..oGFFo.....offffo..",  // 35
      "...ooo......oooooo..",  // 36
      "....................",  // 37
      "....................",  // 38
      "....................",  // 39
  };
  static const Rows b = {
      ".....oPpppPo........",  // 29
      ".....oPpppPo........",  // 30
      ".....oPpPppo........",  // 31
      ".....oPqoPpo........",  // 32
      ".....oFGoffo........",  // 33
      ".....oFGoffFo.......",  // 34
      ".....oGGoffFFo......",  // 35
      "......oooooooo......",  // 36
      "....................",  // 37
      "....................",  // 38
      "....................",  // 39
  };
  return step == 0 ? a : b;
}

// Any dir other than 0 and 1 gets the side view, so left (3) comes back facing right and the
// caller has to flip it. The step matters only for the side view; front and back return the same
// rows for both steps.
Rows LeadRows(int dir, int step) {
  if (dir == 0) return Join({FrontHead(), FrontBody(), FrontLegs()});
  if (dir == 1) return Join({BackHead(), BackBody(), BackLegs()});
  return Join({SideHead(), SideBody(step), SideLegs(step)});
}

// ---- townsfolk ------------------------------------------------------------------

Rows OldManRows() {
  // The gown runs in tunic letters down to the boots at row 35, so the pants ramp does not show
  // when he stands. The beard uses W and V and stays silver whatever the hair ramp is. He starts
  // at row 4, the lead at row 2, which makes him look shorter.
  return Join({Mirror({
                   "..........",  // 0
                   "..........",  // 1
                   "..........",  // 2
                   "..........",  // 3
                   "......oooo",  // 4
                   ".....osSss",  // 5
                   "....osSsss",  // 6
                   "...ohsssss",  // 7
                   "...oWVssss",  // 8
                   "...oWVsess",  // 9
                   "...oVkseks",  // 10
                   "....okssss",  // 11
                   "....oWWVWW",  // 12
                   "....oWVWWV",  // 13
                   "...otoWVWW",  // 14
                   "..otToWWVW",  // 15
                   "..otTToWVW",  // 16
                   ".otTTTToVW",  // 17
                   ".otTuTTToW",  // 18
                   ".otTuTTTTy",  // 19
                   ".otuuTTTTy",  // 20
                   ".oSkuTTTTy",  // 21
                   ".okkoTTTTT",  // 22
                   "..oooTTTTT",  // 23
                   "....otTTTT",  // 24
                   "....otTTTu",  // 25
                   "....otTTTu",  // 26
                   "....otTTuu",  // 27
                   "....otTTuT",  // 28
                   "...otTTTuT",  // 29
                   "...otTTuuT",  // 30
                   "...otTuuTT",  // 31
                   "...ouuuTTT",  // 32
                   "...ouuTTTT",  // 33
                   "....ouuuuu",  // 34
                   "....offoof",  // 35
                   "....offFoo",  // 36
                   ".....ooooo",  // 37
                   "..........",  // 38
                   "..........",  // 39
               })});
}

Rows WomanRows() {
  // The hair hangs beside the shoulders down to row 19, with an o between it and the dress so that
  // the two stay apart whichever ramps Woman and Mother bring.
  return Mirror({
      "..........",  // 0
      "..........",  // 1
      "..........",  // 2
      ".......ooo",  // 3
      ".....oohhh",  // 4
      "....ohhhhh",  // 5
      "...ohhhhHh",  // 6
      "...ohhhHHh",  // 7
      "..ohhHHHHH",  // 8
      "..ohHHsssH",  // 9
      "..ohHsssss",  // 10
      "..ohHseSss",  // 11
      "..ohHsesss",  // 12
      "..ohHSssss",  // 13
      "..ohHoksss",  // 14
      "..ohHHokkk",  // 15
      "..ohHHorrr",  // 16
      "..ohHHorRR",  // 17
      "..ohHotTRR",  // 18
      "...oHotTTT",  // 19
      "...ootTtTT",  // 20
      "...otuTtTT",  // 21
      "...otuTTTT",  // 22
      "...oSobbbb",  // 23
      "...okotTTT",  // 24
      "....otTTTT",  // 25
      "....otTTTu",  // 26
      "...otTTTTu",  // 27
      "...otTTTuT",  // 28
      "...otTTuTT",  // 29
      "..otTTTuTT",  // 30
      "..otTTuTTT",  // 31
      "..otTuuTTT",  // 32
      "..ouuuTTTT",  // 33
      "...ouuuuuu",  // 34
      ".....offoo",  // 35
      ".....oooo.",  // 36
      "..........",  // 37
      "..........",  // 38
      "..........",  // 39
  });
}

Rows GuardRows() {
  // The small trim diamond around column 7 in rows 18 to 20 appears a second time around column 12
  // through Mirror. The soles end at row 34.
  return Join({Mirror({
                   "..........",  // 0
                   "........oo",  // 1
                   "......oogg",  // 2
                   ".....ognnn",  // 3
                   "....ognnnn",  // 4
                   "...ognnnnn",  // 5
                   "...ognnnnN",  // 6
                   "...onnNNNN",  // 7
                   "...oNNssss",  // 8
                   "...oNsewss",  // 9
                   "...oNsesss",  // 10
                   "....okssss",  // 11
                   "....okksmm",  // 12
                   ".....okkkk",  // 13
                   "...oogngnn",  // 14
                   "..ognnnnnn",  // 15
                   ".ognnNnnnn",  // 16
                   ".onNNtTTTT",  // 17
                   ".otuTtTrTT",  // 18
                   ".otuTtrRrT",  // 19
                   ".otuTTTrTT",  // 20
                   ".otuuTTTTT",  // 21
                   ".oSkobbbbB",  // 22
                   ".okkoTTTTT",  // 23
                   "..oooTTuTT",  // 24
                   "....ouuuuu",  // 25
                   ".....oPPpp",  // 26
                   ".....oPPpp",  // 27
                   ".....oPPpp",  // 28
                   ".....oPqpp",  // 29
                   ".....oqPpp",  // 30
                   ".....oFFff",  // 31
                   "....oFFfff",  // 32
                   "....oGGFff",  // 33
                   "....oooooo",  // 34
                   "..........",  // 35
                   "..........",  // 36
                   "..........",  // 37
                   "..........",  // 38
                   "..........",  // 39
               })});
}

// Stamps from the top-left corner, so grid rows and columns are also canvas pixels. The staff and
// spear positions in FigureStanding depend on that.
void Shade(Canvas& c, const Rows& rows, const Colours& col, bool mirror) {
  Stamp(c, 0, 0, rows, KeyFor(col), mirror);
}

}  // namespace

// Returns string literals, so there is nothing to free; the question mark comes back only for a
// value outside the enumerators.
const char* FigureName(FigureStyle s) {
  switch (s) {
    case FigureStyle::Caulyn: return "Caulyn";
    case FigureStyle::OldMan: return "Old man";
    case FigureStyle::Woman: return "Woman";
    case FigureStyle::Guard: return "Guard";
    case FigureStyle::Innkeeper: return "Innkeeper";
    case FigureStyle::Mother: return "Mother";
  }
  return "?";
}

// Walks any style on the lead's grids in that style's colours. The townsfolk grids are used only
// for standing.
Canvas FigureFrame(FigureStyle s, int dir, int step) {
  Canvas c(20, 40);
  Colours col = ColoursOf(s);
  Rows rows = LeadRows(dir, step);
  // Left is the right view flipped at both steps. Facing down or up, step 1 is step 0 flipped:
  // head and body are symmetrical there, so only the legs seem to move. An uneven detail added to
  // those heads or bodies would jump from side to side while walking.
  bool mirror = dir == 3 || ((dir == 0 || dir == 1) && step == 1);
  Shade(c, rows, col, mirror);
  return c;
}

Canvas FigureStanding(FigureStyle s) {
  Canvas c(20, 40);
  Colours col = ColoursOf(s);
  switch (s) {
    case FigureStyle::OldMan: {
      // The figure is stamped first so that the staff covers the sleeve and hand at columns 2 and
      // 3. The shaft ends at row 37, the row of his soles, so both stand on the same ground.
      Shade(c, OldManRows(), col, false);
      // Walking staff in his right hand.
      for (int y = 8; y < 38; ++y) {
        c.Set(2, y, ramp::kWood.At(5));
        c.Set(3, y, ramp::kWood.At(3));
      }
      c.Set(2, 7, ramp::kWood.At(6));
      c.Set(3, 7, kInkBrown);
      Canvas staff = c;
      break;
    }
    case FigureStyle::Woman:
    case FigureStyle::Mother: Shade(c, WomanRows(), col, false); break;
    case FigureStyle::Guard: {
      // Mirror puts the second hand at column 17 (19 - 2) in row 22, and the shaft at columns 17
      // and 18 is drawn over it.
      Shade(c, GuardRows(), col, false);
      // Spear.
      for (int y = 3; y < 36; ++y) {
        c.Set(17, y, ramp::kWood.At(4));
        c.Set(18, y, ramp::kWood.At(2));
      }
      // The spearhead widens from one pixel at row 0 to two at row 1 and four at row 2, where it
      // reaches column 19, the last of the canvas. The shaft takes over at row 3.
      c.Set(17, 0, ramp::kSteel.At(6));
      c.Set(17, 1, ramp::kSteel.At(5));
      c.Set(18, 1, ramp::kSteel.At(3));
      c.Set(16, 2, ramp::kSteel.At(5));
      c.Set(17, 2, ramp::kSteel.At(4));
      c.Set(18, 2, ramp::kSteel.At(2));
      c.Set(19, 2, kInkNavy);
      break;
    }
    // Caulyn and Innkeeper have no standing grid of their own and use the lead's front view at
    // step 0.
    default: Shade(c, LeadRows(0, 0), col, false); break;
  }
  return c;
}

}  // namespace artgen
