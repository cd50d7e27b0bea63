// 羽沼夜灯: steer a lantern across the marsh at night and gather the glowing
// motes. Written for the IE9-IE11 engine of the launcher's game window, so it
// sticks to ES5, canvas 2D and property event handlers.
(function () {
  var NO_VALUE = '—';

  function setText(el, text) {
    while (el.firstChild) {
      el.removeChild(el.firstChild);
    }
    el.appendChild(document.createTextNode(text));
  }

  function decode(s) {
    try {
      return decodeURIComponent(s.replace(/\+/g, ' '));
    } catch (e) {
      return s;
    }
  }

  function queryParam(name) {
    var pairs = window.location.search.replace(/^\?/, '').split('&');
    var i, eq, key;
    for (i = 0; i < pairs.length; i++) {
      eq = pairs[i].indexOf('=');
      key = eq < 0 ? pairs[i] : pairs[i].substring(0, eq);
      if (decode(key) === name) {
        return eq < 0 ? '' : decode(pairs[i].substring(eq + 1));
      }
    }
    return null;
  }

  function serverLabel() {
    var id = queryParam('server');
    var names = window.QUILLMOOR_SERVERS || {};
    if (id === null || id === '') {
      return '未选择';
    }
    if (Object.prototype.hasOwnProperty.call(names, id)) {
      return names[id];
    }
    return '未知服务器(' + id.substring(0, 16) + ')';
  }

  // The launcher's external object answers this property; a plain browser
  // either has no such property or throws when asked for it.
  function launcherValue() {
    var value;
    try {
      if (window.external) {
        value = window.external.xxyyzz;
      }
    } catch (e) {
      value = null;
    }
    if (value === undefined || value === null || value === '') {
      return NO_VALUE;
    }
    return String(value);
  }

  setText(document.getElementById('server'), serverLabel());
  setText(document.getElementById('launcher'), launcherValue());

  var canvas = document.getElementById('scene');
  var ctx = canvas.getContext ? canvas.getContext('2d') : null;
  if (!ctx) {
    return;
  }

  var scoreEl = document.getElementById('score');
  var bestEl = document.getElementById('best');
  var comboEl = document.getElementById('combo');

  var ACCEL = 1500;
  var MAX_SPEED = 420;
  var DRAG = 3.2;
  var PULL = 18;
  var MOUSE_DRAG = 4;
  var LANTERN_REACH = 24;
  var COMBO_WINDOW = 1.6;
  var COMBO_MAX = 5;

  var W = 0;
  var H = 0;
  var backdrop = null;
  var glowMote = makeGlow(48, '241, 230, 204', '216, 178, 90');
  var glowGold = makeGlow(48, '255, 236, 170', '232, 160, 60');
  var glowLamp = makeGlow(140, '255, 226, 160', '216, 150, 60');

  var lantern = { x: 0, y: 0, vx: 0, vy: 0 };
  var keys = {};
  var mouse = { active: false, x: 0, y: 0 };
  var motes = [];
  var sparks = [];
  var score = 0;
  var best = loadBest();
  var combo = 0;
  var comboTimer = 0;
  var paused = false;
  var clock = 0;
  var last = now();
  var shown = { score: -1, best: -1, combo: -1 };

  var raf = window.requestAnimationFrame || window.msRequestAnimationFrame ||
    window.webkitRequestAnimationFrame || window.mozRequestAnimationFrame || null;

  function now() {
    if (window.performance && window.performance.now) {
      return window.performance.now();
    }
    return new Date().getTime();
  }

  function loadBest() {
    try {
      return parseInt(window.localStorage.getItem('quillmoor.best'), 10) || 0;
    } catch (e) {
      return 0;
    }
  }

  function saveBest() {
    try {
      window.localStorage.setItem('quillmoor.best', String(best));
    } catch (e) {
      // Storage off (or a file: page in IE): the best score lives for this visit.
    }
  }

  // Seeded so that a resize redraws the same marsh instead of a new one.
  function seeded(seed) {
    var s = seed;
    return function () {
      s = (s * 16807) % 2147483647;
      return (s - 1) / 2147483646;
    };
  }

  function makeGlow(radius, core, rim) {
    var c = document.createElement('canvas');
    var g, gc;
    c.width = radius * 2;
    c.height = radius * 2;
    gc = c.getContext('2d');
    g = gc.createRadialGradient(radius, radius, 0, radius, radius, radius);
    g.addColorStop(0, 'rgba(' + core + ', 1)');
    g.addColorStop(0.18, 'rgba(' + core + ', 0.85)');
    g.addColorStop(0.45, 'rgba(' + rim + ', 0.28)');
    g.addColorStop(1, 'rgba(' + rim + ', 0)');
    gc.fillStyle = g;
    gc.fillRect(0, 0, radius * 2, radius * 2);
    return c;
  }

  function viewport() {
    var de = document.documentElement;
    return {
      w: de.clientWidth || document.body.clientWidth || window.innerWidth || 960,
      h: de.clientHeight || document.body.clientHeight || window.innerHeight || 600
    };
  }

  function drawReed(g, x, base, height, lean, width) {
    g.beginPath();
    g.moveTo(x - width, base);
    g.quadraticCurveTo(x + lean * 0.3, base - height * 0.6, x + lean, base - height);
    g.quadraticCurveTo(x + lean * 0.3 + width, base - height * 0.6, x + width, base);
    g.closePath();
    g.fill();
  }

  function buildBackdrop() {
    var c = document.createElement('canvas');
    var g, sky, water, moon, rand, i, x, horizon;
    c.width = W;
    c.height = H;
    g = c.getContext('2d');
    rand = seeded(20240611);
    horizon = H * 0.62;

    sky = g.createLinearGradient(0, 0, 0, horizon);
    sky.addColorStop(0, '#0f0a06');
    sky.addColorStop(1, '#2a1d12');
    g.fillStyle = sky;
    g.fillRect(0, 0, W, horizon);

    for (i = 0; i < W * horizon / 2600; i++) {
      g.fillStyle = 'rgba(241, 230, 204, ' + (0.15 + rand() * 0.5).toFixed(2) + ')';
      g.fillRect(Math.floor(rand() * W), Math.floor(rand() * horizon * 0.85), 1, 1);
    }

    moon = g.createRadialGradient(W * 0.8, H * 0.16, 0, W * 0.8, H * 0.16, 90);
    moon.addColorStop(0, 'rgba(241, 230, 204, 0.95)');
    moon.addColorStop(0.3, 'rgba(241, 230, 204, 0.9)');
    moon.addColorStop(0.34, 'rgba(216, 178, 90, 0.25)');
    moon.addColorStop(1, 'rgba(216, 178, 90, 0)');
    g.fillStyle = moon;
    g.fillRect(W * 0.8 - 90, H * 0.16 - 90, 180, 180);

    g.fillStyle = '#1a120b';
    g.beginPath();
    g.moveTo(0, horizon);
    for (x = 0; x <= W + 40; x += 40) {
      g.lineTo(x, horizon - 18 - rand() * 34);
    }
    g.lineTo(W, horizon);
    g.closePath();
    g.fill();

    water = g.createLinearGradient(0, horizon, 0, H);
    water.addColorStop(0, '#241910');
    water.addColorStop(1, '#120c07');
    g.fillStyle = water;
    g.fillRect(0, horizon, W, H - horizon);

    g.fillStyle = 'rgba(216, 178, 90, 0.10)';
    for (i = 0; i < 40; i++) {
      x = W * 0.8 - 60 + rand() * 120 - (i % 5) * 6;
      g.fillRect(x, horizon + 6 + i * 5, 20 + rand() * 60, 1);
    }

    g.fillStyle = '#0d0805';
    for (x = -10; x < W + 10; x += 6 + rand() * 14) {
      drawReed(g, x, H + 4, 40 + rand() * H * 0.16, rand() * 30 - 15, 1.5 + rand() * 1.5);
    }
    return c;
  }

  function resize() {
    var v = viewport();
    if (v.w === W && v.h === H) {
      return;
    }
    W = v.w;
    H = v.h;
    canvas.width = W;
    canvas.height = H;
    backdrop = buildBackdrop();
    if (!lantern.x && !lantern.y) {
      lantern.x = W / 2;
      lantern.y = H * 0.55;
    }
    clampLantern();
  }

  function clampLantern() {
    if (lantern.x < 20) { lantern.x = 20; lantern.vx = 0; }
    if (lantern.x > W - 20) { lantern.x = W - 20; lantern.vx = 0; }
    if (lantern.y < 30) { lantern.y = 30; lantern.vy = 0; }
    if (lantern.y > H - 30) { lantern.y = H - 30; lantern.vy = 0; }
  }

  function moteTarget() {
    return Math.max(8, Math.min(24, Math.round(W * H / 40000)));
  }

  function spawnMote() {
    var x, y, tries = 0;
    do {
      x = 40 + Math.random() * (W - 80);
      y = H * 0.12 + Math.random() * (H * 0.8 - 40);
      tries++;
    } while (tries < 8 && Math.abs(x - lantern.x) + Math.abs(y - lantern.y) < 160);
    motes.push({
      x: x,
      y: y,
      vx: (Math.random() - 0.5) * 24,
      vy: -6 - Math.random() * 14,
      phase: Math.random() * Math.PI * 2,
      age: 0,
      life: 7 + Math.random() * 7,
      gold: Math.random() < 0.12
    });
  }

  function burst(x, y, gold) {
    var i, a, s;
    for (i = 0; i < (gold ? 18 : 10); i++) {
      a = Math.random() * Math.PI * 2;
      s = 40 + Math.random() * 120;
      sparks.push({
        x: x,
        y: y,
        vx: Math.cos(a) * s,
        vy: Math.sin(a) * s,
        age: 0,
        life: 0.5 + Math.random() * 0.4,
        gold: gold
      });
    }
  }

  function steer(dt) {
    var ax = 0, ay = 0, speed;
    if (keys.left) { ax -= 1; }
    if (keys.right) { ax += 1; }
    if (keys.up) { ay -= 1; }
    if (keys.down) { ay += 1; }
    if (ax || ay) {
      mouse.active = false;
      lantern.vx += ax * ACCEL * dt;
      lantern.vy += ay * ACCEL * dt;
    } else if (mouse.active) {
      // Extra damping so the lantern settles on the pointer instead of circling it.
      lantern.vx += (mouse.x - lantern.x) * PULL * dt - lantern.vx * Math.min(1, MOUSE_DRAG * dt);
      lantern.vy += (mouse.y - lantern.y) * PULL * dt - lantern.vy * Math.min(1, MOUSE_DRAG * dt);
    }
    lantern.vx -= lantern.vx * Math.min(1, DRAG * dt);
    lantern.vy -= lantern.vy * Math.min(1, DRAG * dt);
    speed = Math.sqrt(lantern.vx * lantern.vx + lantern.vy * lantern.vy);
    if (speed > MAX_SPEED) {
      lantern.vx *= MAX_SPEED / speed;
      lantern.vy *= MAX_SPEED / speed;
    }
    lantern.x += lantern.vx * dt;
    lantern.y += lantern.vy * dt;
    clampLantern();
  }

  function collect(m) {
    if (comboTimer > 0) {
      combo = Math.min(COMBO_MAX, combo + 1);
    } else {
      combo = 1;
    }
    comboTimer = COMBO_WINDOW;
    score += (m.gold ? 5 : 1) * combo;
    if (score > best) {
      best = score;
      saveBest();
    }
    burst(m.x, m.y, m.gold);
  }

  function update(dt) {
    var i, m, s, dx, dy;
    clock += dt;
    steer(dt);
    comboTimer = Math.max(0, comboTimer - dt);
    if (!comboTimer) {
      combo = 0;
    }
    while (motes.length < moteTarget()) {
      spawnMote();
    }
    for (i = motes.length - 1; i >= 0; i--) {
      m = motes[i];
      m.age += dt;
      m.x += (m.vx + Math.sin(clock * 1.3 + m.phase) * 18) * dt;
      m.y += m.vy * dt;
      dx = m.x - lantern.x;
      dy = m.y - lantern.y;
      if (dx * dx + dy * dy < LANTERN_REACH * LANTERN_REACH * (m.gold ? 1.4 : 1)) {
        collect(m);
        motes.splice(i, 1);
      } else if (m.age > m.life || m.y < -20 || m.x < -20 || m.x > W + 20) {
        motes.splice(i, 1);
      }
    }
    for (i = sparks.length - 1; i >= 0; i--) {
      s = sparks[i];
      s.age += dt;
      s.x += s.vx * dt;
      s.y += s.vy * dt;
      s.vx *= 0.96;
      s.vy = s.vy * 0.96 + 30 * dt;
      if (s.age > s.life) {
        sparks.splice(i, 1);
      }
    }
  }

  function moteAlpha(m) {
    var a = Math.min(1, m.age / 0.6, (m.life - m.age) / 1.0);
    return Math.max(0, a) * (0.75 + 0.25 * Math.sin(clock * 4 + m.phase));
  }

  function drawSprite(img, x, y, size, alpha) {
    ctx.globalAlpha = alpha;
    ctx.drawImage(img, x - size / 2, y - size / 2, size, size);
  }

  function drawLantern(t) {
    var sway = Math.max(-0.35, Math.min(0.35, -lantern.vx / 900));
    var flicker = 0.85 + 0.1 * Math.sin(t / 90) + 0.05 * Math.sin(t / 37);
    drawSprite(glowLamp, lantern.x, lantern.y, 280 * flicker, 0.55);
    ctx.globalAlpha = 1;
    ctx.save();
    ctx.translate(lantern.x, lantern.y - 22);
    ctx.rotate(sway);
    ctx.strokeStyle = '#d8b25a';
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.arc(0, -4, 7, Math.PI, 0, false);
    ctx.stroke();
    ctx.fillStyle = '#3a2816';
    ctx.fillRect(-11, -2, 22, 5);
    ctx.fillRect(-11, 33, 22, 5);
    ctx.fillStyle = 'rgba(255, 226, 160, ' + (0.55 + 0.3 * flicker).toFixed(2) + ')';
    ctx.fillRect(-8, 3, 16, 30);
    ctx.fillStyle = '#fff3d0';
    ctx.beginPath();
    ctx.moveTo(0, 9);
    ctx.quadraticCurveTo(5, 20, 0, 27);
    ctx.quadraticCurveTo(-5, 20, 0, 9);
    ctx.fill();
    ctx.strokeStyle = '#6b5230';
    ctx.lineWidth = 1.5;
    ctx.strokeRect(-8, 3, 16, 30);
    ctx.beginPath();
    ctx.moveTo(0, 3);
    ctx.lineTo(0, 8);
    ctx.moveTo(0, 28);
    ctx.lineTo(0, 33);
    ctx.stroke();
    ctx.restore();
  }

  function render(t) {
    var i, m, s, a;
    ctx.globalAlpha = 1;
    ctx.drawImage(backdrop, 0, 0);
    for (i = 0; i < motes.length; i++) {
      m = motes[i];
      a = moteAlpha(m);
      drawSprite(m.gold ? glowGold : glowMote, m.x, m.y, m.gold ? 40 : 28, a);
    }
    for (i = 0; i < sparks.length; i++) {
      s = sparks[i];
      drawSprite(s.gold ? glowGold : glowMote, s.x, s.y, 10, 1 - s.age / s.life);
    }
    drawLantern(t);
    ctx.globalAlpha = 1;
    if (paused) {
      ctx.fillStyle = 'rgba(28, 19, 12, 0.6)';
      ctx.fillRect(0, 0, W, H);
      ctx.fillStyle = '#d8b25a';
      ctx.font = '28px "Microsoft YaHei", "SimSun", serif';
      ctx.textAlign = 'center';
      ctx.fillText('暂停 · 按空格继续', W / 2, H / 2);
    }
    showHud();
  }

  // Only touch the page when a number changed; the canvas does the per-frame work.
  function showHud() {
    if (shown.score !== score) {
      shown.score = score;
      setText(scoreEl, '萤光 ' + score);
    }
    if (shown.best !== best) {
      shown.best = best;
      setText(bestEl, '最佳 ' + best);
    }
    if (shown.combo !== combo) {
      shown.combo = combo;
      setText(comboEl, combo > 1 ? '连击 ×' + combo : '');
    }
  }

  function frame() {
    var t = now();
    var dt = Math.min(0.05, Math.max(0, (t - last) / 1000));
    last = t;
    resize();
    if (!paused) {
      update(dt);
    }
    render(t);
    schedule();
  }

  function schedule() {
    if (raf) {
      raf.call(window, frame);
    } else {
      setTimeout(frame, 16);
    }
  }

  var KEY_NAMES = {
    37: 'left', 65: 'left', 39: 'right', 68: 'right',
    38: 'up', 87: 'up', 40: 'down', 83: 'down'
  };

  function swallow(e) {
    if (e.preventDefault) {
      e.preventDefault();
    }
    e.returnValue = false;
    return false;
  }

  document.onkeydown = function (e) {
    e = e || window.event;
    var code = e.keyCode || e.which;
    if (KEY_NAMES[code]) {
      keys[KEY_NAMES[code]] = true;
      return swallow(e);
    }
    if (code === 32 || code === 80) {
      paused = !paused;
      return swallow(e);
    }
    return true;
  };

  document.onkeyup = function (e) {
    e = e || window.event;
    var code = e.keyCode || e.which;
    if (KEY_NAMES[code]) {
      keys[KEY_NAMES[code]] = false;
      return swallow(e);
    }
    return true;
  };

  canvas.onmousemove = function (e) {
    e = e || window.event;
    mouse.active = true;
    mouse.x = e.clientX;
    mouse.y = e.clientY;
  };

  canvas.onmousedown = function () {
    if (paused) {
      paused = false;
    }
    try {
      window.focus();
    } catch (e) {
      // Focus is only a convenience for the arrow keys.
    }
  };

  // Keys held while the window loses focus never see their keyup.
  window.onblur = function () {
    keys = {};
  };

  resize();
  schedule();
})();
