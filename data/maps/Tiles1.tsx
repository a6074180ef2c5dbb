<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="Tiles1" tilewidth="20" tileheight="20" tilecount="160" columns="16">
 <image source="../images/Tiles1.png" width="320" height="200"/>
 <tile id="0"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass"/></properties></tile>
 <tile id="1"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt B"/></properties></tile>
 <tile id="2"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 11"/></properties></tile>
 <tile id="3"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 4"/></properties></tile>
 <tile id="4"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water"/></properties></tile>
 <tile id="5"><properties><property name="collision" type="int" value="0"/><property name="name" value="Water 8"/></properties></tile>
 <tile id="6"><properties><property name="collision" type="int" value="0"/><property name="name" value="Forest 2"/></properties></tile>
 <tile id="7"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 13"/></properties></tile>
 <tile id="8"><properties><property name="collision" type="int" value="1"/><property name="name" value="Apple tree 0,1"/></properties></tile>
 <tile id="9"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence NE"/></properties></tile>
 <tile id="10"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 2,0"/></properties></tile>
 <tile id="11"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 2,0"/></properties></tile>
 <tile id="12"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall L"/></properties></tile>
 <tile id="13"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall low R"/></properties></tile>
 <tile id="14"><properties><property name="collision" type="int" value="0"/><property name="name" value="Bridge V"/></properties></tile>
 <tile id="15"><properties><property name="collision" type="int" value="1"/><property name="name" value="Lily pads"/></properties></tile>
 <tile id="16"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass B"/></properties></tile>
 <tile id="17"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 1"/></properties></tile>
 <tile id="18"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 12"/></properties></tile>
 <tile id="19"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 5"/></properties></tile>
 <tile id="20"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water B"/></properties></tile>
 <tile id="21"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 9"/></properties></tile>
 <tile id="22"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 3"/></properties></tile>
 <tile id="23"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 14"/></properties></tile>
 <tile id="24"><properties><property name="collision" type="int" value="1"/><property name="name" value="Bush"/></properties></tile>
 <tile id="25"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence SW"/></properties></tile>
 <tile id="26"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 0,1"/></properties></tile>
 <tile id="27"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 0,1"/></properties></tile>
 <tile id="28"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall R"/></properties></tile>
 <tile id="29"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall flowers"/></properties></tile>
 <tile id="30"><properties><property name="collision" type="int" value="1"/><property name="name" value="Signpost"/></properties></tile>
 <tile id="31"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water rock"/></properties></tile>
 <tile id="32"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass C"/></properties></tile>
 <tile id="33"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 2"/></properties></tile>
 <tile id="34"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 13"/></properties></tile>
 <tile id="35"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 7"/></properties></tile>
 <tile id="36"><properties><property name="collision" type="int" value="0"/><property name="name" value="Water 1"/></properties></tile>
 <tile id="37"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 10"/></properties></tile>
 <tile id="38"><properties><property name="collision" type="int" value="0"/><property name="name" value="Forest 4"/></properties></tile>
 <tile id="39"><properties><property name="collision" type="int" value="1"/><property name="name" value="Tree 0,0"/></properties></tile>
 <tile id="40"><properties><property name="collision" type="int" value="1"/><property name="name" value="Flower bush"/></properties></tile>
 <tile id="41"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence SE"/></properties></tile>
 <tile id="42"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 1,1"/></properties></tile>
 <tile id="43"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 1,1"/></properties></tile>
 <tile id="44"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall window"/></properties></tile>
 <tile id="45"><properties><property name="collision" type="int" value="1"/><property name="name" value="Door"/></properties></tile>
 <tile id="46"><properties><property name="collision" type="int" value="1"/><property name="name" value="Lamp 0,0"/></properties></tile>
 <tile id="47"><properties><property name="collision" type="int" value="1"/><property name="name" value="Old man top"/></properties></tile>
 <tile id="48"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass flowers"/></properties></tile>
 <tile id="49"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 3"/></properties></tile>
 <tile id="50"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 14"/></properties></tile>
 <tile id="51"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 8"/></properties></tile>
 <tile id="52"><properties><property name="collision" type="int" value="0"/><property name="name" value="Water 2"/></properties></tile>
 <tile id="53"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 11"/></properties></tile>
 <tile id="54"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 5"/></properties></tile>
 <tile id="55"><properties><property name="collision" type="int" value="1"/><property name="name" value="Tree 1,0"/></properties></tile>
 <tile id="56"><properties><property name="collision" type="int" value="1"/><property name="name" value="Rock"/></properties></tile>
 <tile id="57"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence end 1"/></properties></tile>
 <tile id="58"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 2,1"/></properties></tile>
 <tile id="59"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 2,1"/></properties></tile>
 <tile id="60"><properties><property name="collision" type="int" value="1"/><property name="name" value="Door top"/></properties></tile>
 <tile id="61"><properties><property name="collision" type="int" value="0"/><property name="name" value="Door entry"/></properties></tile>
 <tile id="62"><properties><property name="collision" type="int" value="1"/><property name="name" value="Lamp 0,1"/></properties></tile>
 <tile id="63"><properties><property name="collision" type="int" value="1"/><property name="name" value="Old man"/></properties></tile>
 <tile id="64"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass white flowers"/></properties></tile>
 <tile id="65"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 4"/></properties></tile>
 <tile id="66"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble"/></properties></tile>
 <tile id="67"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 10"/></properties></tile>
 <tile id="68"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 3"/></properties></tile>
 <tile id="69"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 12"/></properties></tile>
 <tile id="70"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 7"/></properties></tile>
 <tile id="71"><properties><property name="collision" type="int" value="1"/><property name="name" value="Tree 0,1"/></properties></tile>
 <tile id="72"><properties><property name="collision" type="int" value="1"/><property name="name" value="Boulder"/></properties></tile>
 <tile id="73"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence end 2"/></properties></tile>
 <tile id="74"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 0,2"/></properties></tile>
 <tile id="75"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 0,2"/></properties></tile>
 <tile id="76"><properties><property name="collision" type="int" value="1"/><property name="name" value="Door top entry"/></properties></tile>
 <tile id="77"><properties><property name="collision" type="int" value="1"/><property name="name" value="Well 0,0"/></properties></tile>
 <tile id="78"><properties><property name="collision" type="int" value="1"/><property name="name" value="Barrel"/></properties></tile>
 <tile id="79"><properties><property name="collision" type="int" value="1"/><property name="name" value="Woman top"/></properties></tile>
 <tile id="80"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass pebbles"/></properties></tile>
 <tile id="81"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 5"/></properties></tile>
 <tile id="82"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble B"/></properties></tile>
 <tile id="83"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 11"/></properties></tile>
 <tile id="84"><properties><property name="collision" type="int" value="0"/><property name="name" value="Water 4"/></properties></tile>
 <tile id="85"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 13"/></properties></tile>
 <tile id="86"><properties><property name="collision" type="int" value="0"/><property name="name" value="Forest 8"/></properties></tile>
 <tile id="87"><properties><property name="collision" type="int" value="1"/><property name="name" value="Tree 1,1"/></properties></tile>
 <tile id="88"><properties><property name="collision" type="int" value="1"/><property name="name" value="Stump"/></properties></tile>
 <tile id="89"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence end 4"/></properties></tile>
 <tile id="90"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 1,2"/></properties></tile>
 <tile id="91"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 1,2"/></properties></tile>
 <tile id="92"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall inn sign"/></properties></tile>
 <tile id="93"><properties><property name="collision" type="int" value="1"/><property name="name" value="Well 1,0"/></properties></tile>
 <tile id="94"><properties><property name="collision" type="int" value="1"/><property name="name" value="Crate"/></properties></tile>
 <tile id="95"><properties><property name="collision" type="int" value="1"/><property name="name" value="Woman"/></properties></tile>
 <tile id="96"><properties><property name="collision" type="int" value="0"/><property name="name" value="Tall grass"/></properties></tile>
 <tile id="97"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 7"/></properties></tile>
 <tile id="98"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 1"/></properties></tile>
 <tile id="99"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 12"/></properties></tile>
 <tile id="100"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 5"/></properties></tile>
 <tile id="101"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 14"/></properties></tile>
 <tile id="102"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 10"/></properties></tile>
 <tile id="103"><properties><property name="collision" type="int" value="1"/><property name="name" value="Pine 0,0"/></properties></tile>
 <tile id="104"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence H"/></properties></tile>
 <tile id="105"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence end 8"/></properties></tile>
 <tile id="106"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 2,2"/></properties></tile>
 <tile id="107"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 2,2"/></properties></tile>
 <tile id="108"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall shop sign"/></properties></tile>
 <tile id="109"><properties><property name="collision" type="int" value="1"/><property name="name" value="Well 0,1"/></properties></tile>
 <tile id="110"><properties><property name="collision" type="int" value="1"/><property name="name" value="Planter"/></properties></tile>
 <tile id="111"><properties><property name="collision" type="int" value="1"/><property name="name" value="Guard top"/></properties></tile>
 <tile id="112"><properties><property name="collision" type="int" value="0"/><property name="name" value="Grass clover"/></properties></tile>
 <tile id="113"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 8"/></properties></tile>
 <tile id="114"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 2"/></properties></tile>
 <tile id="115"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 13"/></properties></tile>
 <tile id="116"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 6"/></properties></tile>
 <tile id="117"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest"/></properties></tile>
 <tile id="118"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 11"/></properties></tile>
 <tile id="119"><properties><property name="collision" type="int" value="1"/><property name="name" value="Pine 0,1"/></properties></tile>
 <tile id="120"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence V"/></properties></tile>
 <tile id="121"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 0,0"/></properties></tile>
 <tile id="122"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 0,0"/></properties></tile>
 <tile id="123"><properties><property name="collision" type="int" value="1"/><property name="name" value="Chimney"/></properties></tile>
 <tile id="124"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall low"/></properties></tile>
 <tile id="125"><properties><property name="collision" type="int" value="1"/><property name="name" value="Well 1,1"/></properties></tile>
 <tile id="126"><properties><property name="collision" type="int" value="0"/><property name="name" value="Wheat"/></properties></tile>
 <tile id="127"><properties><property name="collision" type="int" value="1"/><property name="name" value="Guard"/></properties></tile>
 <tile id="128"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt"/></properties></tile>
 <tile id="129"><properties><property name="collision" type="int" value="0"/><property name="name" value="Dirt 10"/></properties></tile>
 <tile id="130"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 3"/></properties></tile>
 <tile id="131"><properties><property name="collision" type="int" value="0"/><property name="name" value="Cobble 14"/></properties></tile>
 <tile id="132"><properties><property name="collision" type="int" value="1"/><property name="name" value="Water 7"/></properties></tile>
 <tile id="133"><properties><property name="collision" type="int" value="0"/><property name="name" value="Forest 1"/></properties></tile>
 <tile id="134"><properties><property name="collision" type="int" value="1"/><property name="name" value="Forest 12"/></properties></tile>
 <tile id="135"><properties><property name="collision" type="int" value="1"/><property name="name" value="Apple tree 0,0"/></properties></tile>
 <tile id="136"><properties><property name="collision" type="int" value="1"/><property name="name" value="Fence NW"/></properties></tile>
 <tile id="137"><properties><property name="collision" type="int" value="1"/><property name="name" value="Red roof 1,0"/></properties></tile>
 <tile id="138"><properties><property name="collision" type="int" value="1"/><property name="name" value="Slate roof 1,0"/></properties></tile>
 <tile id="139"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall"/></properties></tile>
 <tile id="140"><properties><property name="collision" type="int" value="1"/><property name="name" value="Wall low L"/></properties></tile>
 <tile id="141"><properties><property name="collision" type="int" value="0"/><property name="name" value="Bridge H"/></properties></tile>
 <tile id="142"><properties><property name="collision" type="int" value="0"/><property name="name" value="Rune slab"/></properties></tile>
 <tile id="143"><properties><property name="collision" type="int" value="0"/><property name="name" value="Spare 1"/></properties></tile>
</tileset>
