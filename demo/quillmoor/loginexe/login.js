// The login needs no server: it only checks that both fields are filled in and
// then brings the server list forward. The server links are plain links, so
// picking a server works the same with or without this script.
(function () {
  var form = document.getElementById('login');
  var account = document.getElementById('account');
  var password = document.getElementById('password');
  var enter = document.getElementById('enter');
  var msg = document.getElementById('msg');
  var servers = document.getElementById('servers');

  function hasClass(el, name) {
    return (' ' + el.className + ' ').indexOf(' ' + name + ' ') >= 0;
  }

  function addClass(el, name) {
    if (!hasClass(el, name)) {
      el.className = el.className ? el.className + ' ' + name : name;
    }
  }

  function removeClass(el, name) {
    el.className = (' ' + el.className + ' ').replace(' ' + name + ' ', ' ')
      .replace(/^\s+|\s+$/g, '');
  }

  // Text nodes keep whatever the user typed from being read as markup.
  function setText(el, text) {
    while (el.firstChild) {
      el.removeChild(el.firstChild);
    }
    el.appendChild(document.createTextNode(text));
  }

  function focus(el) {
    try {
      el.focus();
    } catch (e) {
      // Hidden or not yet laid out: the user can still click.
    }
  }

  function warn(text, field) {
    addClass(msg, 'warn');
    setText(msg, text);
    removeClass(servers, 'ready');
    focus(field);
    return false;
  }

  function login() {
    var name = account.value.replace(/^\s+|\s+$/g, '');
    if (!name) {
      return warn('请输入账号', account);
    }
    if (!password.value) {
      return warn('请输入密码', password);
    }
    removeClass(msg, 'warn');
    setText(msg, '欢迎,' + name + '。请选择服务器。');
    addClass(servers, 'ready');
    focus(servers.getElementsByTagName('a')[0]);
    return false;
  }

  function onEnter(e) {
    e = e || window.event;
    if ((e.keyCode || e.which) === 13) {
      login();
      return false;
    }
    return true;
  }

  addClass(document.documentElement, 'js');
  enter.onclick = login;
  form.onsubmit = login;
  account.onkeydown = onEnter;
  password.onkeydown = onEnter;
  focus(account);
})();
