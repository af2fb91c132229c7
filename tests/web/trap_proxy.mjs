// A proxy on the loopback that forwards nothing and notes every address
// the browser tried to reach through it.

import http from "node:http";

export async function startTrap() {
  const tried = [];
  const server = http.createServer((request, response) => {
    tried.push(request.url);
    response.writeHead(403).end();
  });
  server.on("connect", (request, socket) => {
    tried.push(request.url);
    socket.destroy();
  });
  await new Promise((resolve) => {
    server.listen(0, "127.0.0.1", resolve);
  });
  return {
    address: `127.0.0.1:${server.address().port}`,
    tried,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
    }),
  };
}
