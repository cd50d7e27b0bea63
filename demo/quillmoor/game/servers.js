// Server names by the number that the login page passes as "server".
var QUILLMOOR_SERVERS = {
  '1': '一区 · 青羽原',
  '2': '二区 · 烛影泽',
  '3': '三区 · 墨羽林',
  '4': '四区 · 灯塔渡'
};
