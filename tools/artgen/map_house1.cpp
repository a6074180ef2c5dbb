// House1: Caulyn's home, inside.
#include "map_helpers.h"
#include "maps.h"

namespace artgen {

GameMap House1(const TileSet& t) {
  GameMap m("House1", t, 2);
  m.eventFile = "House1";
  m.defaultTile = t.Id("Void");
  m.startX = 37;
  m.startY = 34;
  // The room is painted in layers over this fill, and each later SetGround replaces what lies
  // beneath it. Moving a detail above the loops would let the plain wall, floor or border
  // overwrite it.
  m.FillGround(1, 1, kMapW, kMapH, "Void");

  // The room: floor x 31..44, y 27..34 under a back wall on rows 25..26.
  const int x1 = 31, x2 = 44, top = 24, bottom = 35, door = 37;
  m.FillGround(x1, 27, x2, 34, "Wood floor");
  for (auto [x, y] : {std::pair{33, 31}, std::pair{42, 33}, std::pair{34, 28}}) m.SetGround(x, y, "Wood floor B");
  // Light from the two windows.
  m.SetGround(33, 28, "Floor light");
  // The lit cells share columns 33 and 42 with the windows set into the back wall below, so a
  // window that moves should take its light along.
  m.SetGround(42, 29, "Floor light");
  for (int x = x1; x <= x2; ++x) {
    m.SetGround(x, top, "Border N");
    m.SetGround(x, 25, "Wall");
    m.SetGround(x, 26, "Wall base");
    m.SetGround(x, bottom, "Border S");
  }
  for (int y = 25; y <= 34; ++y) {
    m.SetGround(x1 - 1, y, "Border W");
    m.SetGround(x2 + 1, y, "Border E");
  }
  m.SetGround(x1 - 1, top, "Border NW");
  m.SetGround(x2 + 1, top, "Border NE");
  m.SetGround(x1 - 1, bottom, "Border SW");
  m.SetGround(x2 + 1, bottom, "Border SE");
  // The doorway replaces three pieces of the south border laid by the first loop: the mat at x =
  // 37 and an end piece on either side.
  m.SetGround(door, bottom, "Doormat");
  m.SetGround(door - 1, bottom, "Border S end L");
  m.SetGround(door + 1, bottom, "Border S end R");

  // The back wall.
  m.SetGround(33, 25, "Wall window");
  m.SetGround(42, 25, "Wall window");
  m.SetGround(34, 25, "Wall lamp");
  m.SetGround(40, 25, "Wall lamp");
  m.SetGround(36, 25, "Wall painting");
  m.SetGround(31, 25, "Wall shelf");
  m.SetGround(44, 25, "Wall rack");
  m.SetGround(37, 25, "Fireplace 0,0");
  m.SetGround(38, 25, "Fireplace 1,0");
  m.SetGround(37, 26, "Fireplace 0,1");
  m.SetGround(38, 26, "Fireplace 1,1");

  // Rugs.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // The tile name holds column, then row, so cell (40, 31) gets "Red rug 1,1", the middle
      // piece.
      m.SetGround(39 + i, 30 + j, "Red rug " + std::to_string(i) + "," + std::to_string(j));
    }

  // Furniture.
  m.PlaceOverlay("Bookshelf", 31, 26, 1, 2);
  m.PlaceOverlay("Bookshelf", 32, 26, 1, 2);
  m.PlaceOverlay("Clock", 35, 26, 1, 2);
  m.PlaceOverlay("Dresser", 41, 26, 1, 2);
  m.PlaceOverlay("Red bed", 43, 27, 1, 2);
  m.PlaceOverlay("Blue bed", 44, 27, 1, 2);
  m.SetOverlay(42, 27, "Chest");
  m.SetOverlay(33, 27, "Stove");
  m.SetOverlay(34, 27, "Pot");
  // The table covers (34, 30) to (35, 31). Each chair's name gives the direction towards it, so
  // the one on the left is "Chair right".
  m.PlaceOverlay("Table", 34, 30, 2, 2);
  m.SetOverlay(33, 30, "Chair right");
  m.SetOverlay(36, 31, "Chair left");
  m.SetOverlay(34, 29, "Chair down");
  m.SetOverlay(35, 32, "Chair up");
  m.SetOverlay(31, 34, "Barrel");
  m.SetOverlay(31, 33, "Crate");
  m.SetOverlay(32, 34, "Sack");
  m.SetOverlay(44, 34, "Plant");
  m.SetOverlay(43, 34, "Jar");
  m.SetOverlay(44, 31, "Candle stand");
  // Her head takes (39, 27) and her feet (39, 28). The three events with her text are on the cells
  // below, left and right of her feet.
  Person(m, "Mother", 39, 28);

  // Arrives at (23, 20), one cell below the door at (23, 19) that leads back here. Town1's warp in
  // turn arrives at (37, 34), one above the mat, so neither arrival cell is itself a warp cell.
  m.Warp(1, door, bottom, door, bottom, "Town1", 23, 20, "Front door");

  const std::string mother = "MOTHER: Off exploring again`|Caulyn? Take the key from the|chest - and be home by dark!";
  m.Dialogue(39, 29, mother, "Mother");
  m.Dialogue(38, 28, mother, "Mother (left)");
  m.Dialogue(40, 28, mother, "Mother (right)");
  const std::string books =
      "Books about the old kingdom of|Veltorune. One is titled`|'The Secret of the Runes'.";
  m.Dialogue(31, 28, books, "Bookshelf");
  m.Dialogue(32, 28, books, "Bookshelf");
  m.Dialogue(35, 28, "The clock reads ten past nine.", "Clock");
  m.Dialogue(37, 27, "The fire crackles warmly.", "Fireplace");
  m.Dialogue(38, 27, "The fire crackles warmly.", "Fireplace");
  m.Dialogue(43, 29, "Caulyn's bed. No time to rest|yet!", "Bed");
  m.Dialogue(44, 29, "Caulyn's bed. No time to rest|yet!", "Bed");
  // Event cells lie beside the object, not on it: the chest is at (42, 27) with its event below,
  // the jar at (43, 34) with its event above.
  m.GiveItem(42, 28, "Caulyn opened the old chest.|Inside was the", 5, "Chest (Old Key)");
  m.GiveItem(43, 33, "Caulyn found something in the|jar: an", 2, "Jar (Ether)");
  return m;
}

}  // namespace artgen
