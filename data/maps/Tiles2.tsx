<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="Tiles2" tilewidth="20" tileheight="20" tilecount="160" columns="16">
 <image source="../images/Tiles2.png" width="320" height="200"/>
 <tile id="0"><properties><property name="collision" type="int" value="1"/><property name="name" value="Void"/></properties></tile>
 <tile id="1"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 1,0"/></properties></tile>
 <tile id="2"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 1,0"/></properties></tile>
 <tile id="3"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 1,0"/></properties></tile>
 <tile id="4"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall base"/></properties></tile>
 <tile id="5"><properties><property name="collision" type="int" value="1"/><property name="name" value="Stone wall base"/></properties></tile>
 <tile id="6"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border SE"/></properties></tile>
 <tile id="7"><properties><property name="collision" type="int" value="1"/><property name="name" value="Table 0,1"/></properties></tile>
 <tile id="8"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red bed 0,1"/></properties></tile>
 <tile id="9"><properties><property name="collision" type="int" value="1"/><property name="name" value="Barrel"/></properties></tile>
 <tile id="10"><properties><property name="collision" type="int" value="1"/><property name="name" value="Stove"/></properties></tile>
 <tile id="11"><properties><property name="collision" type="int" value="1"/><property name="name" value="Mother top"/></properties></tile>
 <tile id="12"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 6"/></properties></tile>
 <tile id="13"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 15"/></properties></tile>
 <tile id="14"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 24"/></properties></tile>
 <tile id="15"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 33"/></properties></tile>
 <tile id="16"><properties><property name="collision" type="int" value="0"/><property name="name" value="Wood floor"/></properties></tile>
 <tile id="17"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 2,0"/></properties></tile>
 <tile id="18"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 2,0"/></properties></tile>
 <tile id="19"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 2,0"/></properties></tile>
 <tile id="20"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall window"/></properties></tile>
 <tile id="21"><properties><property name="collision" type="int" value="1"/><property name="name" value="Stone wall window"/></properties></tile>
 <tile id="22"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border S end L"/></properties></tile>
 <tile id="23"><properties><property name="collision" type="int" value="1"/><property name="name" value="Table 1,1"/></properties></tile>
 <tile id="24"><properties><property name="collision" type="int" value="1"/><property name="name" value="Blue bed 0,0"/></properties></tile>
 <tile id="25"><properties><property name="collision" type="int" value="1"/><property name="name" value="Crate"/></properties></tile>
 <tile id="26"><properties><property name="collision" type="int" value="1"/><property name="name" value="Bench 0,0"/></properties></tile>
 <tile id="27"><properties><property name="collision" type="int" value="1"/><property name="name" value="Mother"/></properties></tile>
 <tile id="28"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 7"/></properties></tile>
 <tile id="29"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 16"/></properties></tile>
 <tile id="30"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 25"/></properties></tile>
 <tile id="31"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 34"/></properties></tile>
 <tile id="32"><properties><property name="collision" type="int" value="0"/><property name="name" value="Wood floor B"/></properties></tile>
 <tile id="33"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 0,1"/></properties></tile>
 <tile id="34"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 0,1"/></properties></tile>
 <tile id="35"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 0,1"/></properties></tile>
 <tile id="36"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall painting"/></properties></tile>
 <tile id="37"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border N"/></properties></tile>
 <tile id="38"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border S end R"/></properties></tile>
 <tile id="39"><properties><property name="collision" type="int" value="1"/><property name="name" value="Side table"/></properties></tile>
 <tile id="40"><properties><property name="collision" type="int" value="1"/><property name="name" value="Blue bed 0,1"/></properties></tile>
 <tile id="41"><properties><property name="collision" type="int" value="1"/><property name="name" value="Sack"/></properties></tile>
 <tile id="42"><properties><property name="collision" type="int" value="1"/><property name="name" value="Bench 1,0"/></properties></tile>
 <tile id="43"><properties><property name="collision" type="int" value="1"/><property name="name" value="Innkeeper top"/></properties></tile>
 <tile id="44"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 8"/></properties></tile>
 <tile id="45"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 17"/></properties></tile>
 <tile id="46"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 26"/></properties></tile>
 <tile id="47"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 35"/></properties></tile>
 <tile id="48"><properties><property name="collision" type="int" value="0"/><property name="name" value="Stone floor"/></properties></tile>
 <tile id="49"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 1,1"/></properties></tile>
 <tile id="50"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 1,1"/></properties></tile>
 <tile id="51"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 1,1"/></properties></tile>
 <tile id="52"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall lamp"/></properties></tile>
 <tile id="53"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border S"/></properties></tile>
 <tile id="54"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fireplace 0,0"/></properties></tile>
 <tile id="55"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chair down"/></properties></tile>
 <tile id="56"><properties><property name="collision" type="int" value="1"/><property name="name" value="Bookshelf 0,0"/></properties></tile>
 <tile id="57"><properties><property name="collision" type="int" value="1"/><property name="name" value="Pot"/></properties></tile>
 <tile id="58"><properties><property name="collision" type="int" value="1"/><property name="name" value="Counter L"/></properties></tile>
 <tile id="59"><properties><property name="collision" type="int" value="1"/><property name="name" value="Innkeeper"/></properties></tile>
 <tile id="60"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 9"/></properties></tile>
 <tile id="61"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 18"/></properties></tile>
 <tile id="62"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 27"/></properties></tile>
 <tile id="63"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 36"/></properties></tile>
 <tile id="64"><properties><property name="collision" type="int" value="0"/><property name="name" value="Stone floor B"/></properties></tile>
 <tile id="65"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 2,1"/></properties></tile>
 <tile id="66"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 2,1"/></properties></tile>
 <tile id="67"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 2,1"/></properties></tile>
 <tile id="68"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall rack"/></properties></tile>
 <tile id="69"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border W"/></properties></tile>
 <tile id="70"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fireplace 1,0"/></properties></tile>
 <tile id="71"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chair up"/></properties></tile>
 <tile id="72"><properties><property name="collision" type="int" value="1"/><property name="name" value="Bookshelf 0,1"/></properties></tile>
 <tile id="73"><properties><property name="collision" type="int" value="1"/><property name="name" value="Jar"/></properties></tile>
 <tile id="74"><properties><property name="collision" type="int" value="1"/><property name="name" value="Counter"/></properties></tile>
 <tile id="75"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 1"/></properties></tile>
 <tile id="76"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 10"/></properties></tile>
 <tile id="77"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 19"/></properties></tile>
 <tile id="78"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 28"/></properties></tile>
 <tile id="79"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 37"/></properties></tile>
 <tile id="80"><properties><property name="collision" type="int" value="0"/><property name="name" value="Doormat"/></properties></tile>
 <tile id="81"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 0,2"/></properties></tile>
 <tile id="82"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 0,2"/></properties></tile>
 <tile id="83"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 0,2"/></properties></tile>
 <tile id="84"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall shelf"/></properties></tile>
 <tile id="85"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border E"/></properties></tile>
 <tile id="86"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fireplace 0,1"/></properties></tile>
 <tile id="87"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chair right"/></properties></tile>
 <tile id="88"><properties><property name="collision" type="int" value="1"/><property name="name" value="Dresser 0,0"/></properties></tile>
 <tile id="89"><properties><property name="collision" type="int" value="1"/><property name="name" value="Plant"/></properties></tile>
 <tile id="90"><properties><property name="collision" type="int" value="1"/><property name="name" value="Counter R"/></properties></tile>
 <tile id="91"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 2"/></properties></tile>
 <tile id="92"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 11"/></properties></tile>
 <tile id="93"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 20"/></properties></tile>
 <tile id="94"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 29"/></properties></tile>
 <tile id="95"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 38"/></properties></tile>
 <tile id="96"><properties><property name="collision" type="int" value="0"/><property name="name" value="Floor light"/></properties></tile>
 <tile id="97"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 1,2"/></properties></tile>
 <tile id="98"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 1,2"/></properties></tile>
 <tile id="99"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 1,2"/></properties></tile>
 <tile id="100"><properties><property name="collision" type="int" value="1"/><property name="name" value="Inner door top"/></properties></tile>
 <tile id="101"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border NW"/></properties></tile>
 <tile id="102"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fireplace 1,1"/></properties></tile>
 <tile id="103"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chair left"/></properties></tile>
 <tile id="104"><properties><property name="collision" type="int" value="1"/><property name="name" value="Dresser 0,1"/></properties></tile>
 <tile id="105"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chest"/></properties></tile>
 <tile id="106"><properties><property name="collision" type="int" value="1"/><property name="name" value="Counter top"/></properties></tile>
 <tile id="107"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 3"/></properties></tile>
 <tile id="108"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 12"/></properties></tile>
 <tile id="109"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 21"/></properties></tile>
 <tile id="110"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 30"/></properties></tile>
 <tile id="111"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 39"/></properties></tile>
 <tile id="112"><properties><property name="collision" type="int" value="0"/><property name="name" value="Stairs down"/></properties></tile>
 <tile id="113"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 2,2"/></properties></tile>
 <tile id="114"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 2,2"/></properties></tile>
 <tile id="115"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 2,2"/></properties></tile>
 <tile id="116"><properties><property name="collision" type="int" value="1"/><property name="name" value="Inner door"/></properties></tile>
 <tile id="117"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border NE"/></properties></tile>
 <tile id="118"><properties><property name="collision" type="int" value="1"/><property name="name" value="Table 0,0"/></properties></tile>
 <tile id="119"><properties><property name="collision" type="int" value="1"/><property name="name" value="Stool"/></properties></tile>
 <tile id="120"><properties><property name="collision" type="int" value="1"/><property name="name" value="Clock 0,0"/></properties></tile>
 <tile id="121"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chest open"/></properties></tile>
 <tile id="122"><properties><property name="collision" type="int" value="1"/><property name="name" value="Counter V"/></properties></tile>
 <tile id="123"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 4"/></properties></tile>
 <tile id="124"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 13"/></properties></tile>
 <tile id="125"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 22"/></properties></tile>
 <tile id="126"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 31"/></properties></tile>
 <tile id="127"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 40"/></properties></tile>
 <tile id="128"><properties><property name="collision" type="int" value="0"/><property name="name" value="Red rug 0,0"/></properties></tile>
 <tile id="129"><properties><property name="collision" type="int" value="0"/><property name="name" value="Blue rug 0,0"/></properties></tile>
 <tile id="130"><properties><property name="collision" type="int" value="0"/><property name="name" value="Green rug 0,0"/></properties></tile>
 <tile id="131"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall"/></properties></tile>
 <tile id="132"><properties><property name="collision" type="int" value="1"/><property name="name" value="Stone wall"/></properties></tile>
 <tile id="133"><properties><property name="collision" type="int" value="1"/><property name="name" value="Border SW"/></properties></tile>
 <tile id="134"><properties><property name="collision" type="int" value="1"/><property name="name" value="Table 1,0"/></properties></tile>
 <tile id="135"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red bed 0,0"/></properties></tile>
 <tile id="136"><properties><property name="collision" type="int" value="1"/><property name="name" value="Clock 0,1"/></properties></tile>
 <tile id="137"><properties><property name="collision" type="int" value="1"/><property name="name" value="Candle stand"/></properties></tile>
 <tile id="138"><properties><property name="collision" type="int" value="1"/><property name="name" value="Counter bottom"/></properties></tile>
 <tile id="139"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 5"/></properties></tile>
 <tile id="140"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 14"/></properties></tile>
 <tile id="141"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 23"/></properties></tile>
 <tile id="142"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 32"/></properties></tile>
 <tile id="143"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 41"/></properties></tile>
</tileset>
