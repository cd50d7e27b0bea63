// Fetches the URL given as the first argument with Wine's own HTTP stack
// (MSXML over WinINet, as the browser control uses) and prints the status.
var request = new ActiveXObject("Msxml2.XMLHTTP");
request.open("GET", WScript.Arguments(0), false);
request.send();
WScript.Echo(request.status);
